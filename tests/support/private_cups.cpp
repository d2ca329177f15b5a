/*
 * Sets up a cupsd that lives entirely in a temporary folder. It writes cupsd.conf and
 * cups-files.conf with every path pointing into the folder, creates the spool, cache and state
 * folders, points CUPS_SERVER at the folder's socket and runs cupsd in the foreground as a
 * PeerProcess. Startup counts as done once cupsd's standard error reports "Listening to".
 * Otherwise trouble_ holds the reason. Adding queues and waiting for jobs then go through lpadmin,
 * lpstat and cupsd's log.
 */
#include "tests/support/private_cups.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kova::testing {

PrivateCups::PrivateCups() {
    if (!on_path("cupsd") && access("/usr/sbin/cupsd", X_OK) != 0) {
        trouble_ = "cupsd is not installed";
        return;
    }
    // The filters run as lp and must reach the spool.
    ::chmod(folder_.path().c_str(), 0755);
    const std::string root = folder_.path().string();
    folder_.write("cupsd.conf", "Listen " + root +
                                    "/cups.sock\nLogLevel info\n"
                                    "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    folder_.write("cups-files.conf", "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " +
                                         root + "/spool\nCacheDir " + root + "/cache\nStateDir " +
                                         root + "/state\nTempDir " + root +
                                         "/spool\nErrorLog stderr\nAccessLog " + root +
                                         "/access_log\nPageLog " + root + "/page_log\nPrintcap " +
                                         root + "/printcap\nUser lp\nGroup lp\n");
    for (const char* sub : {"spool", "cache", "state"})
        folder_.make_folder(sub);
    // CUPS_SERVER is set before cupsd starts and stays set for the object's life, so the lpadmin
    // and lpstat commands run later use this socket.
    server_ = std::make_unique<ScopedEnv>("CUPS_SERVER", (root + "/cups.sock").c_str());
    const std::string cupsd = on_path("cupsd") ? "cupsd" : "/usr/sbin/cupsd";
    cupsd_ = std::make_unique<PeerProcess>(std::vector<std::string>{
        cupsd, "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    // Either failure leaves trouble_ set together with whatever cupsd had said so far.
    if (!cupsd_->started() || !cupsd_->wait_for("Listening to")) {
        trouble_ = "cupsd did not start: " + cupsd_->said();
    }
}

bool PrivateCups::add_file_queue(const std::string& queue, const std::string& file) {
    const std::string answer =
        run("lpadmin -p " + queue + " -E -v file://" + file +
            " -m drv:///sample.drv/generic.ppd 2>&1 && lpstat -p " + queue + " 2>&1");
    return answer.find("printer " + queue) != std::string::npos;
}

bool PrivateCups::wait_for_jobs(int count) {
    // Matches the log line of the job whose id is count, so this relies on this fresh server
    // numbering its jobs in order.
    return cupsd_->wait_for("[Job " + std::to_string(count) + "] Job completed");
}

}  // namespace kova::testing
