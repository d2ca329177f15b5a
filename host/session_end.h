// The end of the desktop session reaches kova as SIGTERM, SIGHUP or SIGINT. The signal
// only marks it; the message loop turns the mark into WM_QUERYENDSESSION for the main
// window, which asks about open files and ends kova cleanly, so no buffered file data
// is lost. A further signal answers the questions: Yes to closing the files, OK to
// quitting.
#pragma once

namespace kova {

struct HostRuntime;

// From now on SIGTERM, SIGHUP and SIGINT end the session of this runtime's message loop.
void watch_session_end(HostRuntime& rt);
// The signals end the process again without asking.
void stop_watching_session_end(HostRuntime& rt);

}  // namespace kova
