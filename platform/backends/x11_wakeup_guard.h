// SDL wakes its own event wait by sending an event to one of our windows over a second X
// connection. When that window is destroyed before the server reads the send, Xlib's
// default error handler ends the whole process, often while SDL closes that connection at
// exit: this guard lets that one error pass and hands every other to the default.
#pragma once

namespace platform {

// Installs the guard; call before SDL's video starts, so that SDL, which keeps the handler
// it found and puts it back when it stops, keeps this one.
void guard_late_x11_wakeups();

}  // namespace platform
