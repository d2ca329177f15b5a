// A print server of the test's own: cupsd with its configuration, spool and socket in a
// temporary folder, reached through CUPS_SERVER while the object lives.
#pragma once

#include <memory>
#include <string>

#include "tests/support/peer_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace kova::testing {

class PrivateCups {
  public:
    PrivateCups();
    // Empty when the server runs; else why it could not start (the test skips).
    const std::string& trouble() const { return trouble_; }
    // Adds a PostScript queue that writes its jobs to `file`; false when refused.
    bool add_file_queue(const std::string& queue, const std::string& file);
    // Waits until the server has finished its `count`th job.
    bool wait_for_jobs(int count);

  private:
    TempFolder folder_;
    std::string trouble_;
    std::unique_ptr<ScopedEnv> server_;
    std::unique_ptr<PeerProcess> cupsd_;
};

}  // namespace kova::testing
