// TIS101: the codes that follow a DLE from the modem, and the playing time of voice data.
#include "modem/drivers/IS101.h"

#include <cmath>
#include <limits>
#include <memory>

#include "modem/drivers/texts.h"
#include "modem/engine/VoiceModem.h"

namespace modem {
namespace {

// What a DLE code becomes: an event, a report at level 3, nothing, or unknown.
struct TDLEEffect {
  enum class Kind { Event, Report, Nothing, Unknown };
  Kind kind = Kind::Unknown;
  int32_t event = 0;
  std::string_view report;
};

constexpr TDLEEffect QueueOf(int32_t Code) { return {TDLEEffect::Kind::Event, Code, {}}; }
constexpr TDLEEffect ReportOf(std::string_view Text) { return {TDLEEffect::Kind::Report, 0, Text}; }

TDLEEffect EffectOf(char Code) {
  switch (Code) {
    case 0x03:
      return ReportOf(texts::DLEETXReceived);
    case 0x10:
      return ReportOf(texts::ShieldedDLE);
    case 0x1A:
      return ReportOf(texts::ShieldedDLEDLE);
    case '$':
      return QueueOf(0x2000);
    case '/':
      return ReportOf(texts::DTMFShieldingStart);
    case 'E':
      return ReportOf(texts::InvalidVoiceFormat);
    case 'H':
    case 'P':
      return QueueOf(0x2008);
    case 'J':
      return QueueOf(0x2013);
    case 'K':
      return QueueOf(0x2001);
    case 'L':
      return QueueOf(0x200A);
    case 'Q':
      return ReportOf(texts::XONReceived);
    case 'R':
      return QueueOf(0x200F);
    case 'S':
      return ReportOf(texts::XOFFReceived);
    case 'T':
      return {TDLEEffect::Kind::Nothing, 0, {}};
    case 'V':
      return QueueOf(0x2015);
    case 'Y':
      return ReportOf(texts::LostData);
    case 'a':
      return QueueOf(0x2005);
    case 'b':
      return QueueOf(0x2001);
    case 'c':
      return QueueOf(0x2006);
    case 'd':
      return QueueOf(0x2003);
    case 'e':
      return QueueOf(0x2004);
    case 'f':
      return QueueOf(0x2004);
    case 'h':
      return QueueOf(0x2007);
    case 'i':
      return QueueOf(0x2003);
    case 'l':
      return QueueOf(0x2009);
    case 'm':
      return QueueOf(0x2006);
    case 'o':
      return ReportOf(texts::BufferOverrun);
    case 'p':
      return QueueOf(0x2007);
    case 'q':
      return QueueOf(0x2012);
    case 'r':
      return QueueOf(0x2010);
    case 's':
      return QueueOf(0x200E);
    case 't':
      return QueueOf(0x2014);
    case 'u':
      return ReportOf(texts::BufferUnderrun);
    case 'v':
      return QueueOf(0x2015);
    case 'w':
      return QueueOf(0x2002);
    case '~':
      return ReportOf(texts::DTMFShieldingEnd);
    default:
      return {};
  }
}

bool IsDTMFDigit(char Code) {
  return Code == '#' || Code == '*' || (Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'D');
}

}  // namespace

int32_t TIS101::HandleDLE(char Code) {
  if (!CheckModem("HandleDLE", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (IsDTMFDigit(Code)) return modem.QueueEvent(std::make_unique<TModemEvent>(evDTMF, Code));
  const TDLEEffect effect = EffectOf(Code);
  switch (effect.kind) {
    case TDLEEffect::Kind::Event:
      return QueueEvent(modem, effect.event);
    case TDLEEffect::Kind::Report:
      DebugMsg(3, std::string(effect.report));
      return mrOk;
    case TDLEEffect::Kind::Nothing:
      return mrOk;
    case TDLEEffect::Kind::Unknown:
      break;
  }
  DebugMsgFmt(3, texts::UnknownDLECode, Code);
  return mrFailed;
}

int32_t TIS101::DataLengthToTime(int32_t, int32_t SampleRate, int32_t BitsPerSample, int32_t ByteCount) {
  const int64_t rate = static_cast<int64_t>(SampleRate) * BitsPerSample / 8;
  return BytesToMs(ByteCount, rate);
}

int32_t TIS101::BytesToMs(int32_t ByteCount, int64_t BytesPerSecond) {
  if (BytesPerSecond <= 0) return 0;
  // Rounded to the nearest integer, a half to the even neighbour (the default rounding mode).
  const double ms =
      std::nearbyint(static_cast<double>(ByteCount) / static_cast<double>(BytesPerSecond) * 1000.0);
  if (ms >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (ms <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

}  // namespace modem
