// The tests, and the kova processes they start, keep WIN.INI in a folder of their own,
// never in the configuration of the user who runs them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

const bool kKovaHomeSet = [] {
    const std::string home = ::testing::TempDir() + "kova_test_home";
    return setenv("KOVA_HOME", home.c_str(), 1) == 0;
}();

}  // namespace
