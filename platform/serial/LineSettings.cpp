/*
 * Translates line settings into termios flags and speeds, with one table deciding which rates
 * exist. CheckLineSettings has to accept the settings first, since ApplyLineSettings and
 * CarriesRate use the table lookup without testing that it found something. ApplyLineSettings
 * changes only the structure in memory; writing it to the device and reading it back for
 * CarriesRate is up to the caller.
 */
#include "platform/serial/LineSettings.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/rtl/Format.h"

namespace serial {
namespace {

struct Rate {
  int32_t baud;
  speed_t speed;
};

// Keep the entries ascending: SupportedBaudRates promises that order and nothing sorts them.
constexpr Rate kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},
#ifdef B500000
    {500000, B500000},   {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000},
#endif
#ifdef B4000000
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
#endif
};

// Derived from kRates at compile time, so the rates offered cannot differ from the rates accepted.
// Its static storage keeps the span from SupportedBaudRates valid.
constexpr auto kBauds = [] {
  std::array<int32_t, std::size(kRates)> bauds{};
  for (size_t i = 0; i < std::size(kRates); ++i) bauds[i] = kRates[i].baud;
  return bauds;
}();

std::optional<speed_t> SpeedOf(int32_t baud) {
  const auto* rate =
      std::find_if(std::begin(kRates), std::end(kRates), [baud](const Rate& r) { return r.baud == baud; });
  if (rate == std::end(kRates)) return std::nullopt;
  return rate->speed;
}

tcflag_t SizeFlag(int32_t dataBits) {
  switch (dataBits) {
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

tcflag_t ParityFlags(Parity parity) {
  switch (parity) {
    case Parity::Odd:
      return PARENB | PARODD;
    case Parity::Even:
      return PARENB;
    // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without (space).
    case Parity::Mark:
      return PARENB | CMSPAR | PARODD;
    case Parity::Space:
      return PARENB | CMSPAR;
    case Parity::None:
      break;
  }
  return 0;
}

// The control bits that LineFlags decides. They are all cleared before the new ones go in, so
// nothing of the device's former state survives, such as PARODD after a change from odd to even
// parity.
constexpr tcflag_t kLineFlags = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

tcflag_t LineFlags(const LineSettings& settings) {
  return SizeFlag(settings.dataBits) | ParityFlags(settings.parity) |
         (settings.stopBits == StopBits::One ? 0 : CSTOPB) | CRTSCTS;
}

}  // namespace

std::span<const int32_t> SupportedBaudRates() { return kBauds; }

SerialResult CheckLineSettings(const LineSettings& settings) {
  if (!SpeedOf(settings.baudRate))
    return Failure(SerialStatus::InvalidArgument,
                   rtl::Format("Baud rate %d is not supported", settings.baudRate));
  if (settings.dataBits < 5 || settings.dataBits > 8)
    return Failure(SerialStatus::InvalidArgument,
                   rtl::Format("Data bits must be 5 to 8, not %d", settings.dataBits));
  // The enum can hold any int32_t, so a code cast from a number may be none of the named values.
  const auto parity = static_cast<int32_t>(settings.parity);
  if (parity < 0 || parity > 4)
    return Failure(SerialStatus::InvalidArgument, rtl::Format("Parity code %d is not 0 to 4", parity));
  const auto stopBits = static_cast<int32_t>(settings.stopBits);
  if (stopBits < 0 || stopBits > 2)
    return Failure(SerialStatus::InvalidArgument, rtl::Format("Stop bits code %d is not 0 to 2", stopBits));
  return {};
}

void ApplyLineSettings(const LineSettings& settings, termios& tio) {
  ::cfmakeraw(&tio);
  // Has to follow cfmakeraw, which sets 8 data bits without parity and would undo the settings.
  tio.c_cflag = (tio.c_cflag & ~kLineFlags) | LineFlags(settings) | CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  const speed_t speed = *SpeedOf(settings.baudRate);
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
}

bool CarriesRate(const termios& tio, const LineSettings& settings) {
  const speed_t speed = *SpeedOf(settings.baudRate);
  // tcsetattr reports success when any one of the changes was made, so a refused rate shows only
  // in what is read back.
  return ::cfgetospeed(&tio) == speed && ::cfgetispeed(&tio) == speed;
}

}  // namespace serial
