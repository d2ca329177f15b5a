// The serial-port records and constants of the communications calls.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint8_t NOPARITY = 0;
inline constexpr std::uint8_t ODDPARITY = 1;
inline constexpr std::uint8_t EVENPARITY = 2;
inline constexpr std::uint8_t MARKPARITY = 3;
inline constexpr std::uint8_t SPACEPARITY = 4;

inline constexpr std::uint8_t ONESTOPBIT = 0;
inline constexpr std::uint8_t ONE5STOPBITS = 1;
inline constexpr std::uint8_t TWOSTOPBITS = 2;

// Device control block: how a port is set up.
struct DCB {
    int Id = 0;
    std::uint32_t BaudRate = 0;
    std::uint8_t ByteSize = 7;
    std::uint8_t Parity = EVENPARITY;
    std::uint8_t StopBits = ONESTOPBIT;
    std::uint16_t RlsTimeout = 0;  // carrier detect, ms; 0 waits forever
    std::uint16_t CtsTimeout = 0;
    std::uint16_t DsrTimeout = 0;
    bool fBinary = true;
    bool fRtsDisable = false;
    bool fParity = false;  // check parity of received bytes
    bool fOutxCtsFlow = false;
    bool fOutxDsrFlow = false;
    bool fDtrDisable = false;
    bool fOutX = false;
    bool fInX = false;
    bool fNull = false;
    bool fDtrflow = false;
    bool fRtsflow = false;
};

// What GetCommError reports besides the error flags.
struct COMSTAT {
    std::uint8_t status = 0;
    std::uint16_t cbInQue = 0;
    std::uint16_t cbOutQue = 0;
};

// OpenComm failures.
inline constexpr int IE_BADID = -1;      // no such port
inline constexpr int IE_OPEN = -2;       // already open
inline constexpr int IE_NOPEN = -3;      // not open
inline constexpr int IE_DEFAULT = -5;    // refused settings
inline constexpr int IE_HARDWARE = -10;  // the device is missing or not a terminal
inline constexpr int IE_BYTESIZE = -11;
inline constexpr int IE_BAUDRATE = -12;

// GetCommError flags.
inline constexpr std::uint16_t CE_RXOVER = 0x0001;
inline constexpr std::uint16_t CE_OVERRUN = 0x0002;
inline constexpr std::uint16_t CE_RXPARITY = 0x0004;
inline constexpr std::uint16_t CE_FRAME = 0x0008;
inline constexpr std::uint16_t CE_CTSTO = 0x0020;
inline constexpr std::uint16_t CE_DSRTO = 0x0040;
inline constexpr std::uint16_t CE_RLSDTO = 0x0080;
inline constexpr std::uint16_t CE_TXFULL = 0x0100;
inline constexpr std::uint16_t CE_MODE = 0x8000;

// GetCommEventMask bits.
inline constexpr std::uint16_t EV_RXCHAR = 0x0001;
inline constexpr std::uint16_t EV_TXEMPTY = 0x0004;
inline constexpr std::uint16_t EV_ALL = 0xFFFF;

}  // namespace platform
