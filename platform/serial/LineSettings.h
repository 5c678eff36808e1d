#pragma once
// The line settings of a serial device and their termios form.
#include <termios.h>

#include <cstdint>
#include <span>

#include "platform/serial/SerialResult.h"

namespace serial {

// The codes are the modem profile's PortParity and PortStopBits values.
enum class Parity : int32_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
// termios knows one or two stop bits; one and a half is sent as two.
enum class StopBits : int32_t { One = 0, OneAndHalf = 1, Two = 2 };

struct LineSettings {
  int32_t baudRate = 38400;
  Parity parity = Parity::None;
  int32_t dataBits = 8;
  StopBits stopBits = StopBits::One;
};

// The rates termios offers here, ascending: the standard ones up to 460800 and, where the system has
// them, the higher ones up to 4000000.
std::span<const int32_t> SupportedBaudRates();

// InvalidArgument naming the first setting out of range ("Baud rate 12345 is not supported"); a rate
// that is not in the table is refused, never rounded.
SerialResult CheckLineSettings(const LineSettings& settings);

// Turns tio, as read from the device, into raw mode with settings: receiver on, modem-control
// lines not waited for (CLOCAL), hardware flow control, reads that return at once (VMIN 0, VTIME 0).
// settings must have passed CheckLineSettings.
void ApplyLineSettings(const LineSettings& settings, termios& tio);

// Whether tio, read back from the device, carries the rate of settings. Only the rate is compared: a
// pseudo-terminal, which frames no characters, always reports 8 data bits without parity.
bool CarriesRate(const termios& tio, const LineSettings& settings);

}  // namespace serial
