// Serial ports on a pseudo-terminal pair: the test holds the far end.
#include "platform/comm/comm_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/comm/comm_settings.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// far_ is the master side that the test reads and writes; the port opens the slave by the path
// openpty returns.
class PtyPair {
  public:
    PtyPair() {
        char name[256] = {};
        EXPECT_EQ(openpty(&far_, &near_, name, nullptr, nullptr), 0);
        path_ = name;
        make_raw(far_);
    }
    ~PtyPair() {
        close(far_);
        close(near_);
    }
    const std::string& device() const { return path_; }
    int far_end() const { return far_; }
    void send(const std::string& bytes) {
        ASSERT_EQ(write(far_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Waits until the written bytes have been transmitted to the slave side.
        tcdrain(far_);
    }
    // Loops because read may return fewer bytes than asked; on error or end it returns the shorter
    // string it has.
    std::string receive(std::size_t count) {
        std::string bytes(count, '\0');
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = read(far_, bytes.data() + got, count - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }

  private:
    int far_ = -1;
    int near_ = -1;  // kept open so the pair lives while the port is closed
    std::string path_;
};

class CommPortsTest : public ::testing::Test {
  protected:
    // The ports run on a virtual clock, and device 1 is this pair's slave path.
    CommPortsTest() : clock_(make_virtual_clock()), ports_(*clock_) {
        ports_.set_device(1, pty_.device());
    }

    // Waits until the far end's bytes have reached the terminal, then asks the port.
    int waiting(int id, int at_least) {
        // Opens its own non-blocking handle to watch the slave's input count. It stops when enough
        // bytes are there, when poll waits 5 seconds without data, or when ioctl fails; only then
        // is the port's cbInQue read.
        const int fd = open(pty_.device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        int count = 0;
        pollfd readable{fd, POLLIN, 0};
        while (poll(&readable, 1, 5000) == 1 && ioctl(fd, FIONREAD, &count) == 0 &&
               count < at_least) {
        }
        close(fd);
        COMSTAT status;
        ports_.GetCommError(id, &status);
        return status.cbInQue;
    }

    PtyPair pty_;
    std::unique_ptr<Clock> clock_;
    CommPorts ports_;
};

TEST_F(CommPortsTest, CarriesEveryByteValueBothWays) {
    const int id = ports_.OpenComm("COM1", 1024, 1024);
    ASSERT_GT(id, 0);
    DCB dcb;
    // 0 means success; the DCB is tied to the opened port through Id.
    ASSERT_EQ(BuildCommDCB("COM1:9600,N,8,1", dcb), 0);
    dcb.Id = id;
    ASSERT_EQ(ports_.SetCommState(dcb), 0);

    // NUL, 0xFF and CR LF check that no byte is translated or dropped on the way out.
    const std::string out("\x00\xFF\r\nA", 5);
    EXPECT_EQ(ports_.WriteComm(
                  id, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size())),
              5);
    EXPECT_EQ(pty_.receive(5), out);

    pty_.send(std::string("\xFF\x00z", 3));
    ASSERT_EQ(waiting(id, 3), 3);
    std::vector<std::uint8_t> in(8);
    ASSERT_EQ(ports_.ReadComm(id, in), 3);
    EXPECT_EQ(in[0], 0xFF);
    EXPECT_EQ(in[1], 0x00);
    EXPECT_EQ(in[2], 'z');
    // The first read drained everything, so a second one returns 0.
    EXPECT_EQ(ports_.ReadComm(id, in), 0) << "nothing left";
    EXPECT_EQ(ports_.CloseComm(id), 0);
}

TEST_F(CommPortsTest, SettingsReachTheTerminal) {
    const int id = ports_.OpenComm("com1", 256, 256);
    ASSERT_GT(id, 0);
    DCB dcb;
    // A two-digit speed of 12 reaches the terminal as 1200; odd parity and 2 stop bits show up as
    // PARODD and CSTOPB.
    ASSERT_EQ(BuildCommDCB("COM1:12,O,7,2", dcb), 0);
    dcb.Id = id;
    // fParity turns on input parity checking, seen below as INPCK.
    dcb.fParity = true;
    ASSERT_EQ(ports_.SetCommState(dcb), 0);
    const int fd = open(pty_.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(fd, &settings), 0);
    close(fd);
    EXPECT_EQ(cfgetospeed(&settings), B1200);
    // A pseudo-terminal keeps neither the character size nor parity generation.
    EXPECT_TRUE(settings.c_cflag & PARODD);
    EXPECT_TRUE(settings.c_cflag & CSTOPB);
    EXPECT_TRUE(settings.c_iflag & INPCK);
    DCB kept;
    EXPECT_EQ(ports_.GetCommState(id, kept), 0);
    EXPECT_TRUE(kept.fParity);
}

TEST_F(CommPortsTest, OpenFailures) {
    kova::testing::TempFolder folder;
    const std::string plain = folder / "not-a-terminal";
    {
        std::FILE* f = std::fopen(plain.c_str(), "w");
        std::fclose(f);
    }
    ports_.set_device(2, plain);
    ports_.set_device(3, folder / "missing");

    // COM5 has no device and LPT1 is not a serial name, so both give IE_BADID. A plain file and a
    // missing path both give IE_HARDWARE.
    EXPECT_EQ(ports_.OpenComm("COM5", 16, 16), IE_BADID);
    EXPECT_EQ(ports_.OpenComm("LPT1", 16, 16), IE_BADID);
    EXPECT_EQ(ports_.OpenComm("COM2", 16, 16), IE_HARDWARE);
    EXPECT_EQ(ports_.OpenComm("COM3", 16, 16), IE_HARDWARE);
    // A trailing colon is accepted.
    const int id = ports_.OpenComm("COM1:", 16, 16);
    ASSERT_GT(id, 0);
    EXPECT_EQ(ports_.OpenComm("COM1", 16, 16), IE_OPEN);
    // Another user of the device, even in another process, finds it taken.
    CommPorts others(*clock_);
    others.set_device(1, pty_.device());
    EXPECT_EQ(others.OpenComm("COM1", 16, 16), IE_OPEN);
    ports_.CloseComm(id);
    // Once the first user closes, the device can be opened by the other.
    EXPECT_GT(others.OpenComm("COM1", 16, 16), 0);
    // A second close of the same id is refused with IE_NOPEN.
    EXPECT_EQ(ports_.CloseComm(id), IE_NOPEN);
}

TEST_F(CommPortsTest, WhatTheDeviceCannotTakeWaitsInTheTransmitQueue) {
    // The transmit queue holds 100 bytes.
    const int id = ports_.OpenComm("COM1", 64, 100);
    ASSERT_GT(id, 0);
    // Far more than a pseudo-terminal buffers while nobody reads.
    const std::vector<std::uint8_t> flood(1 << 20, 'x');
    // The kernel moves bytes between its buffers on its own time and may make room for a
    // few more; once all of them are full the queue stays full.
    int taken = 0;
    int flags = 0;
    COMSTAT status{};
    // Rewrites until the queue reports full, or 100 rounds pass, because the kernel may free room
    // between writes.
    for (int round = 0; round < 100 && status.cbOutQue != 100; ++round) {
        taken = ports_.WriteComm(id, flood);
        flags = ports_.GetCommError(id, &status);
    }
    // Only part of the megabyte is accepted.
    EXPECT_LT(taken, static_cast<int>(flood.size()));
    EXPECT_EQ(flags & CE_TXFULL, CE_TXFULL);
    EXPECT_EQ(status.cbOutQue, 100);
    // The second read of the flags finds them already cleared.
    EXPECT_EQ(ports_.GetCommError(id, &status), 0) << "flags are cleared by reading them";
    // Queue 0 is the transmit queue, which the count of 0 below confirms.
    EXPECT_EQ(ports_.FlushComm(id, 0), 0);
    ports_.GetCommError(id, &status);
    EXPECT_EQ(status.cbOutQue, 0);
}

}  // namespace
}  // namespace platform
