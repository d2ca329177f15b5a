/*
 * Opens, configures, reads, writes and closes serial ports held in numbered slots, whose device
 * ids are kept in rt.ports.ids. fn_com_open closes the slot, maps the port name to a device path
 * with port_device, and opens it. It then flushes both queues, builds a DCB from the settings with
 * fixed flow-control defaults, lets the options override them, and applies the result. The other
 * functions find the id through open_port and give -1 when the slot holds no open port. op_on_com
 * stores a handler and starts a one-second timer for the slot. on_com_poll delivers that handler
 * when input waits, then stops the timer.
 */
#include "devices/serial_ports.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/error_table.h"
#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "interpreter/event_delivery.h"
#include "interpreter/run_loop.h"
#include "platform/comm/comm_settings.h"
#include "platform/kernel/profile.h"

namespace kova {
namespace {

using platform::COMSTAT;
using platform::DCB;

// Results given when BuildCommDCB refuses the settings string, and when there is no valid or open
// slot.
constexpr double kRefusedSettings = -55;
constexpr double kNoPort = -1;

std::string text_of(const StringTemporary& string) {
    const auto bytes = string.bytes();
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Only the text before the first zero byte is used.
    return text.substr(0, text.find('\0'));
}

// The device id of a slot holding an open port; none otherwise.
int open_port(const DeviceRuntime& rt, double slot_number) {
    const int slot = to_integer(slot_number);
    // Slots count from 1, so index 0 of ids is never used. A zero or negative id, left by a failed
    // open, counts as no port.
    if (slot < 1 || slot > kPortSlots) return 0;
    return rt.ports.ids[static_cast<std::size_t>(slot)] > 0
               ? rt.ports.ids[static_cast<std::size_t>(slot)]
               : 0;
}

void close_slot(DeviceRuntime& rt, int slot) {
    auto& id = rt.ports.ids[static_cast<std::size_t>(slot)];
    if (id > 0) rt.platform.comm().CloseComm(id);
    // Cleared even when the id was negative, so the slot is free again.
    id = 0;
}

int open_and_configure(DeviceRuntime& rt, int slot, const std::string& settings,
                       const std::string& options, std::uint16_t in_queue,
                       std::uint16_t out_queue) {
    platform::CommPorts& comm = rt.platform.comm();
    close_slot(rt, slot);
    // The first four characters name the port: "COM1:9600,n,8,1" gives "COM1".
    const std::string name = settings.substr(0, 4);
    if (const auto number = platform::CommPorts::port_number(name)) port_device(rt, *number);
    const int id = comm.OpenComm(name, in_queue, out_queue);
    // A negative id from a failed open is stored too. open_port then treats the slot as empty, and
    // close_slot does not close it.
    rt.ports.ids[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(id);
    if (id < 0) return id;
    comm.FlushComm(id, 0);
    comm.FlushComm(id, 1);
    DCB dcb;
    // On refused settings the port stays open in the slot with its earlier state.
    if (platform::BuildCommDCB(settings, dcb) != 0) return static_cast<int>(kRefusedSettings);
    dcb.Id = id;
    dcb.fOutX = dcb.fInX = dcb.fNull = false;
    dcb.fRtsflow = dcb.fDtrflow = true;
    dcb.CtsTimeout = 100;
    dcb.DsrTimeout = 100;
    dcb.RlsTimeout = 0;
    dcb.fRtsDisable = false;
    dcb.fParity = false;
    dcb.fBinary = true;
    // The options run after the defaults, so they override them.
    apply_port_options(options, dcb);
    return comm.SetCommState(dcb);
}

}  // namespace

const std::string& port_device(DeviceRuntime& rt, int number) {
    const auto device = platform::GetProfileString("Devices", "COM" + std::to_string(number));
    platform::CommPorts& comm = rt.platform.comm();
    // With no Devices entry, COMn maps to /dev/ttyS(n-1): COM1 becomes /dev/ttyS0.
    comm.set_device(number, device ? *device : "/dev/ttyS" + std::to_string(number - 1));
    return comm.device(number);
}

// Reads comma-separated tokens in any case. PE and RS set flags. Tokens starting CS, CD or D set a
// timeout from the digits after their second character: "cs500,ds0,pe" sets a CTS timeout of 500,
// a DSR timeout of 0, and parity checking. Other tokens of two characters or fewer are ignored.
void apply_port_options(std::string_view options, DCB& dcb) {
    while (!options.empty()) {
        const auto comma = options.find(',');
        std::string token(options.substr(0, comma));
        options.remove_prefix(comma == std::string_view::npos ? options.size() : comma + 1);
        for (char& ch : token)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (token == "PE") {
            dcb.fParity = true;
        } else if (token == "RS") {
            dcb.fRtsDisable = true;
        } else if (token.size() > 2) {
            const auto value = static_cast<std::uint16_t>(std::atoi(token.c_str() + 2));
            if (token.starts_with("CS"))
                dcb.CtsTimeout = value;
            else if (token.starts_with("CD"))
                dcb.RlsTimeout = value;
            else if (token[0] == 'D')
                dcb.DsrTimeout = value;
        }
    }
}

void fn_com_open(DeviceRuntime& rt) {
    // Three numbers (slot, input queue size, output queue size) and two strings (settings,
    // options). The strings are dropped before the result is given.
    const int slot = to_integer(number_argument(rt, 3, 0));
    const auto in_queue = static_cast<std::uint16_t>(to_integer(number_argument(rt, 3, 1)));
    const auto out_queue = static_cast<std::uint16_t>(to_integer(number_argument(rt, 3, 2)));
    const std::string settings = text_of(string_argument(rt, 2, 0));
    const std::string options = text_of(string_argument(rt, 2, 1));
    drop_strings(rt, 2);
    if (slot < 1 || slot > kPortSlots) {
        give_number(rt, 3, kNoPort);
        return;
    }
    give_number(rt, 3, open_and_configure(rt, slot, settings, options, in_queue, out_queue));
}

void fn_com_close(DeviceRuntime& rt) {
    const int id = open_port(rt, number_argument(rt, 1, 0));
    if (id == 0) {
        give_number(rt, 1, kNoPort);
        return;
    }
    platform::CommPorts& comm = rt.platform.comm();
    comm.FlushComm(id, 0);
    comm.FlushComm(id, 1);
    // Both queues are flushed before closing; the result is CloseComm's and the slot is cleared
    // either way.
    const int result = comm.CloseComm(id);
    rt.ports.ids[static_cast<std::size_t>(to_integer(number_argument(rt, 1, 0)))] = 0;
    give_number(rt, 1, result);
}

void fn_com_read(DeviceRuntime& rt) {
    const int id = open_port(rt, number_argument(rt, 1, 0));
    drop_numbers(rt, 1);
    std::vector<std::uint8_t> bytes;
    COMSTAT status;
    // Reads only what the input queue holds. No port, an error, or an empty queue gives an empty
    // string, and a short read shrinks the result.
    if (id != 0 && rt.platform.comm().GetCommError(id, &status) >= 0 && status.cbInQue > 0) {
        bytes.resize(status.cbInQue);
        const int got = rt.platform.comm().ReadComm(id, bytes);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    give_bytes(rt, bytes);
}

void fn_com_write(DeviceRuntime& rt) {
    const int id = open_port(rt, number_argument(rt, 1, 0));
    StringTemporary& data = string_argument(rt, 1, 0);
    double result = kNoPort;
    if (id != 0) {
        platform::CommPorts& comm = rt.platform.comm();
        const auto bytes = data.bytes();
        const int written = comm.WriteComm(id, bytes);
        result = 0;
        // 0 means every byte was written. On a short or failed write the result is the port's
        // error value from GetCommError.
        if (written <= 0 || static_cast<std::size_t>(written) < bytes.size()) {
            result = comm.GetCommError(id, nullptr);
            comm.GetCommEventMask(id, platform::EV_ALL);
        }
    }
    drop_strings(rt, 1);
    give_number(rt, 1, result);
}

void fn_com_waiting(DeviceRuntime& rt) {
    const int id = open_port(rt, number_argument(rt, 1, 0));
    COMSTAT status;
    if (id == 0 || rt.platform.comm().GetCommError(id, &status) < 0) {
        give_number(rt, 1, kNoPort);
        return;
    }
    // Gives the number of bytes waiting in the input queue, or -1 when there is no port or the
    // status query fails.
    give_number(rt, 1, status.cbInQue);
}

void op_on_com(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const int slot = to_integer(number_result(rt));
    const std::uint16_t handler = rt.program.Code.word(rt.loop.ProgramCounter);
    // The handler word is skipped even for a bad slot, so the program counter moves past the
    // statement.
    rt.loop.ProgramCounter += 2;
    if (slot < 1 || slot > kPortSlots) {
        raise_error(rt, errors::IllegalFunctionCall);
        return;
    }
    rt.events.ComHandler[static_cast<std::size_t>(slot)] = handler;
    // Each slot has its own timer id, TIMER_COM_BASE + slot, which on_com_poll turns back into the
    // slot.
    rt.platform.user().SetTimer(rt.host.MainWindow,
                                static_cast<platform::UINT>(TIMER_COM_BASE + slot), 1000);
}

void on_com_poll(DeviceRuntime& rt, platform::WPARAM id) {
    const int slot = id - TIMER_COM_BASE;
    if (slot < 1 || slot > kPortSlots) return;
    COMSTAT status;
    const int device = rt.ports.ids[static_cast<std::size_t>(slot)];
    if (device > 0 && rt.platform.comm().GetCommError(device, &status) >= 0 && status.cbInQue > 0 &&
        rt.events.ComEventPort == 0) {
        if (deliver_event(rt, rt.events.ComHandler[static_cast<std::size_t>(slot)])) {
            rt.events.ComEventPort = static_cast<std::uint16_t>(slot);
            rt.platform.user().KillTimer(rt.host.MainWindow, id);
        }
    }
    // The run loop is told to continue after every tick, whether or not an event was delivered.
    post_continue(rt);
}

// Closes the open port in every slot and clears all slots, then closes the sound device.
void close_devices(DeviceRuntime& rt) {
    for (int slot = 1; slot <= kPortSlots; ++slot)
        close_slot(rt, slot);
    rt.platform.sound().CloseSound();
}

}  // namespace kova
