// Serial-port settings texts: the accepted forms and damaged ones.
#include "platform/comm/comm_settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

struct SettingsCase {
    const char* text;
    bool accepted;
    std::uint32_t speed = 0;
    std::uint8_t parity = 0;
    std::uint8_t data = 0;
    std::uint8_t stop = 0;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class CommSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(CommSettings, BuildsTheControlBlockOrRefuses) {
    const SettingsCase& c = GetParam();
    DCB dcb;
    dcb.BaudRate = 1;
    const int result = BuildCommDCB(c.text, dcb);
    if (!c.accepted) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(dcb.BaudRate, 1u) << "a refused text changes nothing";
        return;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(dcb.BaudRate, c.speed);
    EXPECT_EQ(dcb.Parity, c.parity);
    EXPECT_EQ(dcb.ByteSize, c.data);
    EXPECT_EQ(dcb.StopBits, c.stop);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommSettings,
    ::testing::Values(
        SettingsCase{"COM1:9600,N,8,1", true, 9600, NOPARITY, 8, ONESTOPBIT},
        SettingsCase{"com2:96,n,8,1", true, 9600, NOPARITY, 8, ONESTOPBIT},
        SettingsCase{"COM1 1200,O,7,2", true, 1200, ODDPARITY, 7, TWOSTOPBITS},
        SettingsCase{"COM3:11", true, 110, EVENPARITY, 7, ONESTOPBIT},  // defaults E, 7, 1
        SettingsCase{"COM1:19,M,5,1.5", true, 19200, MARKPARITY, 5, ONE5STOPBITS},
        SettingsCase{"COM4:115200,s,6", true, 115200, SPACEPARITY, 6, ONESTOPBIT},
        SettingsCase{"COM1:38400,,8", true, 38400, EVENPARITY, 8, ONESTOPBIT},
        SettingsCase{"COM1:57600, N , 8 , 1", true, 57600, NOPARITY, 8, ONESTOPBIT},
        SettingsCase{"COM1:960,N,8,1", false},  // speed spelled wrongly
        SettingsCase{"COM1:9601,N,8,1", false}, SettingsCase{"COM1:28800,N,8,1", false},
        SettingsCase{"COM1:99999999999,N,8,1", false},
        SettingsCase{"COM1:9600,X,8,1", false},  // parity
        SettingsCase{"COM1:9600,NO,8,1", false},
        SettingsCase{"COM1:9600,N,9,1", false},  // data bits
        SettingsCase{"COM1:9600,N,4,1", false},
        SettingsCase{"COM1:9600,N,8,3", false},  // stop bits
        SettingsCase{"COM1:9600,N,8,1.50", false},
        SettingsCase{"COM1:9600,N,8,1,X", false},  // one field too many
        SettingsCase{"COM1:", false},              // no speed
        SettingsCase{"COM1", false}, SettingsCase{"LPT1:9600,N,8,1", false},
        SettingsCase{"COMX:9600", false}, SettingsCase{"COM19600", false}, SettingsCase{"", false},
        SettingsCase{"COM1:-96", false}, SettingsCase{"COM1:96\n", false}));

}  // namespace
}  // namespace platform
