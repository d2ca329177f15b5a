// The serial ports COM1 to COM4 on the terminal devices they are mapped to (termios).
// Each open port is used alone (flock); what the device cannot take yet waits in the
// port's transmit queue and goes out at the next call that looks at the port.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/comm/comm_types.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file_services.h"

namespace platform {

inline constexpr int kCommPorts = 4;

class CommPorts {
  public:
    // Without `reach_devices` no port has a device: every open fails.
    CommPorts(const Clock& clock, bool reach_devices = true);
    ~CommPorts();
    CommPorts(const CommPorts&) = delete;
    CommPorts& operator=(const CommPorts&) = delete;

    // The device COMn stands for (n from 1); /dev/ttyS0 to /dev/ttyS3 until set; none (empty)
    // on ports that reach no devices.
    void set_device(int port, std::string path);
    const std::string& device(int port) const;
    // "COMn" in any case, with an optional colon; none for other names.
    static std::optional<int> port_number(std::string_view name);

    // A device id (never 0), or IE_BADID, IE_OPEN, IE_HARDWARE.
    int OpenComm(std::string_view name, std::uint16_t in_queue, std::uint16_t out_queue);
    int CloseComm(int id);
    int SetCommState(const DCB& dcb);
    int GetCommState(int id, DCB& dcb) const;
    // Queue 0 is the transmit queue, 1 the receive queue.
    int FlushComm(int id, int queue);
    // The error flags since the last call, and the queue counts; cleared by the call.
    int GetCommError(int id, COMSTAT* status);
    // Bytes read, or a negative count on failure.
    int ReadComm(int id, std::span<std::uint8_t> buffer);
    // Bytes taken (sent or queued); fewer than given when the queue is full (CE_TXFULL).
    int WriteComm(int id, std::span<const std::uint8_t> bytes);
    std::uint16_t GetCommEventMask(int id, std::uint16_t mask);

  private:
    struct Port {
        int fd = -1;
        DCB dcb;
        std::size_t out_capacity = 0;
        std::deque<std::uint8_t> out_queue;
        std::uint16_t errors = 0;
        std::uint16_t events = 0;
        std::optional<Milliseconds> blocked_since;  // by a low CTS or DSR line
    };
    Port* port(int id);
    const Port* port(int id) const;
    // Sends what the device takes now, and notes the time-outs of the modem lines.
    void pump(Port& port);
    // The lines that hold back sending: CTS or DSR down; none on a device without them.
    std::uint16_t blocking_lines(const Port& port) const;
    void close_port(Port& port);

    const Clock& clock_;
    bool reach_devices_;
    std::array<std::string, kCommPorts> devices_;
    std::array<Port, kCommPorts> ports_;
};

// Raw, non-canonical byte transfer on a terminal, for the ports opened as files too: a
// read waits up to `wait_tenths` tenths of a second for its first byte.
bool make_raw(int fd, int wait_tenths = 0);

// A port's device opened as a file: raw, in the given direction; none when it is missing or
// no terminal.
FileDescriptor open_terminal(const std::string& path, bool reading, bool writing);

}  // namespace platform
