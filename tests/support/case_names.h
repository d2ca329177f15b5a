// Names for the cases of parameterised tests, so that ctest and a failure name the case
// instead of showing its bytes. Every case struct also gets a PrintTo for the failure text.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace kova::testing {

// Letters and digits kept, every other run of characters one underscore; at most 48 long.
inline std::string identifier_from(std::string_view text) {
    constexpr std::size_t kLongest = 48;
    std::string name;
    for (const char ch : text) {
        if (name.size() == kLongest) break;
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// A case with a `name` field is named after it; any other after its printout behind its
// index, which keeps names unique.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (requires { std::string_view(info.param.name); }) {
            return std::string(info.param.name);
        } else {
            const std::string printed = identifier_from(::testing::PrintToString(info.param));
            return std::to_string(info.index) + (printed.empty() ? "" : "_" + printed);
        }
    }
};

}  // namespace kova::testing
