// TIS101: the codes that follow a DLE from the modem, and the playing time of voice data.
#include "modem/drivers/IS101.h"

#include <cmath>
#include <limits>
#include <memory>

#include "modem/drivers/DriverTexts.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ControlBytes.h"

namespace modem {
namespace {

// What a DLE code becomes: an event, a report at level 3, nothing, or unknown.
struct TDLEEffect {
  enum class TKind { Event, Report, Nothing, Unknown };
  TKind Kind = TKind::Unknown;
  int32_t Event = 0;
  std::string_view Report;
};

constexpr TDLEEffect QueueOf(int32_t Code) { return {TDLEEffect::TKind::Event, Code, {}}; }
constexpr TDLEEffect ReportOf(std::string_view Text) { return {TDLEEffect::TKind::Report, 0, Text}; }

TDLEEffect EffectOf(char Code) {
  switch (Code) {
    case ETX:
      return ReportOf(texts::kDleetxReceived);
    case DLE:
      return ReportOf(texts::kShieldedDle);
    case SUB:
      return ReportOf(texts::kShieldedDledle);
    case '$':
      return QueueOf(evDLEDollar);
    case '/':
      return ReportOf(texts::kDtmfShieldingStart);
    case 'E':
      return ReportOf(texts::kInvalidVoiceFormat);
    case 'H':
    case 'P':
      return QueueOf(evOffHook);
    case 'J':
      return QueueOf(evDLEJ);
    case 'K':
      return QueueOf(evBusy);
    case 'L':
      return QueueOf(evDLEL);
    case 'Q':
      return ReportOf(texts::kXonReceived);
    case 'R':
      return QueueOf(evRing);
    case 'S':
      return ReportOf(texts::kXoffReceived);
    case 'T':
      return {TDLEEffect::TKind::Nothing, 0, {}};
    case 'V':
      return QueueOf(evDLEV);
    case 'Y':
      return ReportOf(texts::kLostData);
    case 'a':
      return QueueOf(evAnswerTone);
    case 'b':
      return QueueOf(evBusy);
    case 'c':
      return QueueOf(evFaxCalling);
    case 'd':
      return QueueOf(evDialTone);
    case 'e':
      return QueueOf(evDataCalling);
    case 'f':
      return QueueOf(evDataCalling);
    case 'h':
      return QueueOf(evOnHook);
    case 'i':
      return QueueOf(evDialTone);
    case 'l':
      return QueueOf(evLoopBreak);
    case 'm':
      return QueueOf(evFaxCalling);
    case 'o':
      return ReportOf(texts::kBufferOverrun);
    case 'p':
      return QueueOf(evOnHook);
    case 'q':
      return QueueOf(evQuiet);
    case 'r':
      return QueueOf(evRingback);
    case 's':
      return QueueOf(evSilence);
    case 't':
      return QueueOf(evDLEt);
    case 'u':
      return ReportOf(texts::kBufferUnderrun);
    case 'v':
      return QueueOf(evDLEV);
    case 'w':
      return QueueOf(evDLEw);
    case '~':
      return ReportOf(texts::kDtmfShieldingEnd);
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
  switch (effect.Kind) {
    case TDLEEffect::TKind::Event:
      return QueueEvent(modem, effect.Event);
    case TDLEEffect::TKind::Report:
      DebugMsg(3, std::string(effect.Report));
      return mrOk;
    case TDLEEffect::TKind::Nothing:
      return mrOk;
    case TDLEEffect::TKind::Unknown:
      break;
  }
  DebugMsgFmt(3, texts::kUnknownDleCode, Code);
  return mrFailed;
}

// Example: 8000 samples a second of 4 bits make 4000 bytes a second, so 2000 bytes last 500 ms.
// The cast comes before the product so that it is worked out in 64 bits. The division drops a
// fraction: 11025 * 4 / 8 gives 5512. The first parameter is not used.
int32_t TIS101::DataLengthToTime(int32_t, int32_t SampleRate, int32_t BitsPerSample, int32_t ByteCount) {
  const int64_t rate = static_cast<int64_t>(SampleRate) * BitsPerSample / 8;
  return BytesToMs(ByteCount, rate);
}

int32_t TIS101::BytesToMs(int32_t ByteCount, int64_t BytesPerSecond) {
  // A rate of 0 can also come from small positive inputs, such as 1 sample of 4 bits, because of
  // the integer division; it must not reach the division below.
  if (BytesPerSecond <= 0) return 0;
  // Rounded to the nearest integer, a half to the even neighbour (the default rounding mode).
  const double ms =
      std::nearbyint(static_cast<double>(ByteCount) / static_cast<double>(BytesPerSecond) * 1000.0);
  // The bounds are tested while the value is still a double, because converting one outside
  // int32_t is undefined. 3,000,000 bytes at 1 byte a second would be 3,000,000,000 ms and come
  // back as 2,147,483,647.
  if (ms >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (ms <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

}  // namespace modem
