/*
 * Runs COM1 to COM4 on terminal devices through termios. OpenComm turns a port name into a 1-based
 * id, opens the device raw and non-blocking, and locks it; every other call finds the open port by
 * that id. WriteComm sends at once when nothing is queued and no modem line holds it back;
 * otherwise it keeps bytes in the port's queue, up to its capacity. pump, run by GetCommError and
 * WriteComm, drains that queue and times how long CTS, DSR or RLSD hold it back. Error and event
 * flags build up per port until a call reads and clears them.
 */
#include "platform/comm/comm_ports.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace platform {
namespace {

// Rates without a termios constant fall back to 9600: 14400 gives B9600.
speed_t termios_speed(std::uint32_t baud) {
    switch (baud) {
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
    }
}

// Any size but 5, 6 or 7, including 0, means 8 bits.
tcflag_t size_flag(std::uint8_t bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

// Mark and space parity are the sticky-parity variants of odd and even.
void set_parity(termios& settings, std::uint8_t parity) {
    // Clearing first keeps a switch from odd to even from leaving PARODD set. An unknown parity
    // value, such as none, leaves parity off.
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    switch (parity) {
        case ODDPARITY:
            settings.c_cflag |= PARENB | PARODD;
            break;
        case EVENPARITY:
            settings.c_cflag |= PARENB;
            break;
        case MARKPARITY:
            settings.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case SPACEPARITY:
            settings.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
}

std::optional<int> modem_lines(int fd) {
    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) != 0) return std::nullopt;  // a pty: every line up
    return lines;
}

}  // namespace

bool make_raw(int fd, int wait_tenths) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    // CLOCAL makes the terminal ignore the modem control lines, and CREAD turns the receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    // With VMIN 0, a read returns as soon as any byte is there, or with 0 bytes once VTIME tenths
    // pass; VTIME 0 makes it return at once.
    settings.c_cc[VMIN] = 0;
    // VTIME holds one byte, so waits are capped at 255 tenths: 300 becomes 25.5 seconds.
    settings.c_cc[VTIME] = static_cast<cc_t>(std::clamp(wait_tenths, 0, 255));
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

FileDescriptor open_terminal(const std::string& path, bool reading, bool writing) {
    const int direction = reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    FileDescriptor fd(open(path.c_str(), direction | O_NOCTTY | O_CLOEXEC));
    // A file read gives up on a silent line after two seconds: the end of its text.
    if (fd && (!isatty(fd.get()) || !make_raw(fd.get(), 20))) return FileDescriptor{};
    return fd;
}

CommPorts::CommPorts(const Clock& clock, bool reach_devices)
    : clock_(clock), reach_devices_(reach_devices) {
    // COM1 starts on /dev/ttyS0. Without reach_devices, set_device stores nothing, so every path
    // stays empty and every open fails.
    for (int n = 1; n <= kCommPorts; ++n)
        set_device(n, "/dev/ttyS" + std::to_string(n - 1));
}

CommPorts::~CommPorts() {
    for (Port& p : ports_)
        close_port(p);
}

void CommPorts::set_device(int port, std::string path) {
    // Ports outside 1 to kCommPorts are ignored. A new path for an open port applies only at its
    // next open.
    if (reach_devices_ && port >= 1 && port <= kCommPorts) devices_[port - 1] = std::move(path);
}

const std::string& CommPorts::device(int port) const {
    // The clamp maps out-of-range ports to the first or last port, so at never throws.
    return devices_.at(static_cast<std::size_t>(std::clamp(port, 1, kCommPorts) - 1));
}

std::optional<int> CommPorts::port_number(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (name.size() != 4) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
    }
    // "com2:" gives 2; "COM0" and "COM5" give none, as only digits 1 to kCommPorts pass.
    if (name[3] < '1' || name[3] > '0' + kCommPorts) return std::nullopt;
    return name[3] - '0';
}

CommPorts::Port* CommPorts::port(int id) {
    // Null for an id out of range or for a port that is closed.
    if (id < 1 || id > kCommPorts || ports_[id - 1].fd < 0) return nullptr;
    return &ports_[id - 1];
}

const CommPorts::Port* CommPorts::port(int id) const {
    if (id < 1 || id > kCommPorts || ports_[id - 1].fd < 0) return nullptr;
    return &ports_[id - 1];
}

// The receive queue size is not used. out_queue caps the transmit queue, and 0 lets nothing be
// queued.
int CommPorts::OpenComm(std::string_view name, std::uint16_t, std::uint16_t out_queue) {
    const auto number = port_number(name);
    if (!number) return IE_BADID;
    Port& p = ports_[*number - 1];
    if (p.fd >= 0) return IE_OPEN;
    // Non-blocking, so reads and writes never wait for the device.
    const int fd = open(devices_[*number - 1].c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return IE_HARDWARE;
    if (!isatty(fd) || !make_raw(fd)) {
        close(fd);
        return IE_HARDWARE;
    }
    // An exclusive lock that does not wait: if another holder has it, the open fails at once.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return IE_OPEN;  // another program uses it
    }
    // Resetting the whole port drops any state left from earlier use. The stored Id lets a DCB
    // from GetCommState find the port again in SetCommState.
    p = Port{};
    p.fd = fd;
    p.dcb.Id = *number;
    p.out_capacity = out_queue;
    return *number;
}

void CommPorts::close_port(Port& p) {
    if (p.fd < 0) return;
    close(p.fd);
    p = Port{};
}

int CommPorts::CloseComm(int id) {
    Port* p = port(id);
    if (!p) return IE_NOPEN;
    close_port(*p);
    return 0;
}

int CommPorts::SetCommState(const DCB& dcb) {
    // The port is found by the Id inside the DCB.
    Port* p = port(dcb.Id);
    if (!p) return IE_NOPEN;
    termios settings{};
    if (tcgetattr(p->fd, &settings) != 0) return IE_HARDWARE;
    cfsetispeed(&settings, termios_speed(dcb.BaudRate));
    cfsetospeed(&settings, termios_speed(dcb.BaudRate));
    settings.c_cflag = (settings.c_cflag & ~static_cast<tcflag_t>(CSIZE | CSTOPB)) |
                       size_flag(dcb.ByteSize) | (dcb.StopBits == ONESTOPBIT ? 0 : CSTOPB);
    set_parity(settings, dcb.Parity);
    settings.c_iflag &= ~static_cast<tcflag_t>(INPCK | IXON | IXOFF);
    if (dcb.fParity) settings.c_iflag |= INPCK;
    if (dcb.fOutX) settings.c_iflag |= IXON;
    if (dcb.fInX) settings.c_iflag |= IXOFF;
    if (tcsetattr(p->fd, TCSANOW, &settings) != 0) return IE_HARDWARE;
    // RTS stays down when disabled; a device without modem lines ignores this.
    int rts = TIOCM_RTS;
    ioctl(p->fd, dcb.fRtsDisable ? TIOCMBIC : TIOCMBIS, &rts);
    // The DCB is kept only once the terminal has accepted it; a failure above leaves the earlier
    // one in place.
    p->dcb = dcb;
    return 0;
}

int CommPorts::GetCommState(int id, DCB& dcb) const {
    const Port* p = port(id);
    if (!p) return IE_NOPEN;
    dcb = p->dcb;
    return 0;
}

int CommPorts::FlushComm(int id, int queue) {
    Port* p = port(id);
    if (!p) return IE_NOPEN;
    // Queue 0 drops both our transmit queue and the kernel's output, and ends any blocked wait;
    // any other value flushes only the kernel's input.
    if (queue == 0) {
        p->out_queue.clear();
        p->blocked_since.reset();
        tcflush(p->fd, TCOFLUSH);
    } else {
        tcflush(p->fd, TCIFLUSH);
    }
    return 0;
}

std::uint16_t CommPorts::blocking_lines(const Port& p) const {
    const auto lines = modem_lines(p.fd);
    if (!lines) return 0;
    std::uint16_t blocked = 0;
    // A line blocks when its flow control or its time-out is on; RLSD blocks only through its
    // time-out. These bits mark blocked lines, not yet errors.
    if ((p.dcb.fOutxCtsFlow || p.dcb.CtsTimeout != 0) && !(*lines & TIOCM_CTS)) blocked |= CE_CTSTO;
    if ((p.dcb.fOutxDsrFlow || p.dcb.DsrTimeout != 0) && !(*lines & TIOCM_DSR)) blocked |= CE_DSRTO;
    if (p.dcb.RlsTimeout != 0 && !(*lines & TIOCM_CAR)) blocked |= CE_RLSDTO;
    return blocked;
}

void CommPorts::pump(Port& p) {
    if (p.out_queue.empty()) return;
    if (const std::uint16_t blocked = blocking_lines(p)) {
        const Milliseconds now = clock_.now();
        // The first blocked call starts the clock. With CtsTimeout 500 and a block from 1000, a
        // call at 1600 has waited 600 and raises CE_CTSTO.
        if (!p.blocked_since) p.blocked_since = now;
        const Milliseconds waited = now - *p.blocked_since;
        if ((blocked & CE_CTSTO) && p.dcb.CtsTimeout != 0 && waited >= p.dcb.CtsTimeout)
            p.errors |= CE_CTSTO;
        if ((blocked & CE_DSRTO) && p.dcb.DsrTimeout != 0 && waited >= p.dcb.DsrTimeout)
            p.errors |= CE_DSRTO;
        if ((blocked & CE_RLSDTO) && waited >= p.dcb.RlsTimeout) p.errors |= CE_RLSDTO;
        return;
    }
    p.blocked_since.reset();
    // A deque is not contiguous, so the queue is copied into one buffer for write.
    std::vector<std::uint8_t> chunk(p.out_queue.begin(), p.out_queue.end());
    const ssize_t sent = write(p.fd, chunk.data(), chunk.size());
    // A failed or short write leaves the rest queued for the next pump.
    if (sent > 0) p.out_queue.erase(p.out_queue.begin(), p.out_queue.begin() + sent);
    if (p.out_queue.empty()) p.events |= EV_TXEMPTY;
}

int CommPorts::GetCommError(int id, COMSTAT* status) {
    Port* p = port(id);
    if (!p) return IE_NOPEN;
    // Pumping first makes the queue count and the time-out errors current.
    pump(*p);
    if (status) {
        int waiting = 0;
        // FIONREAD gives the bytes waiting in the kernel. Any such bytes raise EV_RXCHAR, and
        // counts above 0xFFFF are reported as 0xFFFF.
        if (ioctl(p->fd, FIONREAD, &waiting) != 0) waiting = 0;
        if (waiting > 0) p->events |= EV_RXCHAR;
        status->status = 0;
        status->cbInQue = static_cast<std::uint16_t>(std::clamp(waiting, 0, 0xFFFF));
        status->cbOutQue =
            static_cast<std::uint16_t>(std::min<std::size_t>(p->out_queue.size(), 0xFFFF));
    }
    const int errors = p->errors;
    p->errors = 0;
    return errors;
}

int CommPorts::ReadComm(int id, std::span<std::uint8_t> buffer) {
    Port* p = port(id);
    if (!p) return IE_NOPEN;
    if (buffer.empty()) return 0;
    const ssize_t got = read(p->fd, buffer.data(), buffer.size());
    if (got >= 0) return static_cast<int>(got);
    if (errno == EAGAIN || errno == EIO) return 0;  // nothing yet; a pty without its peer
    p->errors |= CE_FRAME;
    return -1;
}

int CommPorts::WriteComm(int id, std::span<const std::uint8_t> bytes) {
    Port* p = port(id);
    if (!p) return IE_NOPEN;
    pump(*p);
    std::size_t taken = 0;
    // Sending directly only when nothing is queued keeps new bytes from overtaking queued ones.
    if (p->out_queue.empty() && !blocking_lines(*p)) {
        const ssize_t sent = write(p->fd, bytes.data(), bytes.size());
        if (sent > 0) taken = static_cast<std::size_t>(sent);
    }
    // With capacity 10 and 4 bytes queued, 12 blocked bytes get 6 queued: 6 is returned and
    // CE_TXFULL is set.
    const std::size_t room = p->out_capacity - std::min(p->out_capacity, p->out_queue.size());
    const std::size_t queued = std::min(room, bytes.size() - taken);
    p->out_queue.insert(p->out_queue.end(), bytes.begin() + static_cast<std::ptrdiff_t>(taken),
                        bytes.begin() + static_cast<std::ptrdiff_t>(taken + queued));
    taken += queued;
    if (taken < bytes.size()) p->errors |= CE_TXFULL;
    // EV_TXEMPTY is raised when all the taken bytes went straight out.
    if (p->out_queue.empty() && taken > 0) p->events |= EV_TXEMPTY;
    return static_cast<int>(taken);
}

std::uint16_t CommPorts::GetCommEventMask(int id, std::uint16_t mask) {
    Port* p = port(id);
    if (!p) return 0;
    const std::uint16_t events = p->events & mask;
    // Only the asked-for events are cleared; the rest stay for later calls.
    p->events &= static_cast<std::uint16_t>(~mask);
    return events;
}

}  // namespace platform
