// Message-box answers and dialog steps as the script's answer steps, for tests that start
// a headless platform with them.
#pragma once

#include <deque>
#include <string>

#include "platform/user/scripted_input.h"

namespace kova::testing {

inline std::deque<platform::ScriptStep> answer_steps(std::deque<std::string> answers) {
    std::deque<platform::ScriptStep> steps;
    for (std::string& answer : answers) {
        platform::ScriptStep step;
        step.kind = platform::ScriptStep::Kind::Answer;
        step.text = std::move(answer);
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace kova::testing
