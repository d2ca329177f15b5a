// The backend without a display: message boxes go to stderr as one line each and are
// answered from a script of button ids, or with their default button.
#pragma once

#include <deque>
#include <iosfwd>

#include "platform/backends/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(std::ostream& log, std::deque<int> answers);

    void poll_input(std::vector<MSG>& input) override;
    bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) override;
    int message_box(std::string_view text, std::string_view caption, UINT type) override;

  private:
    std::ostream& log_;
    std::deque<int> answers_;
};

}  // namespace platform
