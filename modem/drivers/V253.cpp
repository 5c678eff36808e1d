#include "modem/drivers/V253.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/InfoLines.h"
#include "modem/drivers/StateScope.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceFormat.h"
#include "platform/classes/Properties.h"

namespace modem {
namespace {

constexpr int32_t kDefaultRate = 8000;

// The device numbers of the profile, and the AT+VLS number of the modem's family for each.
struct TDevice {
  // SetDevice looks this number up and sends Line instead: device 5 goes out as AT+VLS=4.
  int32_t Device;
  int32_t Line;
};
// The family has one microphone and one speaker, which serve as the profile's internal and external ones.
constexpr TDevice kDevices[] = {{1, 0}, {2, 1}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 2}, {8, 5}};

constexpr TIdentMapEntry kDeviceRows[] = {
    {2, texts::kUsrDeviceDialupLine},         {3, texts::kV253DeviceExternalMicrophone},
    {4, texts::kUsrDeviceInternalMicrophone}, {5, texts::kUsrDeviceExternalSpeaker},
    {6, texts::kUsrDeviceInternalSpeaker},    {7, texts::kUsrDeviceLocalHandset},
    {8, texts::kUsrDeviceSpeakerphone},
};

// Every format with a V.253 method name, numbered by its RMD compression.
const std::vector<TIdentMapEntry>& CompressionRows() {
  static const std::vector<TIdentMapEntry> rows = [] {
    std::vector<TIdentMapEntry> formats;
    for (const voice::TVoiceFormatInfo& f : voice::VoiceFormats())
      if (!f.V253Method.empty()) formats.push_back({f.RmdCompression, f.Name});
    return formats;
  }();
  return rows;
}

// Null when no V.253 format carries the number; DataLengthToTime then leaves the calculation to
// TIS101.
const voice::TVoiceFormatInfo* FormatOf(int32_t Compression) {
  for (const voice::TVoiceFormatInfo& f : voice::VoiceFormats())
    if (!f.V253Method.empty() && f.RmdCompression == Compression) return &f;
  return nullptr;
}

// A gain setting in percent as the modem's 0 to 255 (128 nominal); -1 (the profile's default) is 128.
int32_t Gain(int32_t Percent) { return Percent == -1 ? 128 : std::clamp(Percent, 0, 100) * 255 / 100; }

std::optional<int32_t> Number(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // Both tests are needed: an empty text gives an error, but "80x" converts to 80 without one, and
  // only the end pointer shows the leftover x.
  if (error != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
  return value;
}

// The fields of a list line at the top level: commas inside quotes and parentheses belong to their field.
std::vector<std::string_view> Fields(std::string_view Line) {
  std::vector<std::string_view> fields;
  bool quoted = false;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= Line.size(); ++i) {
    // The end of the line counts as one more comma, so the last field is stored by the same
    // branch; an empty line gives one empty field.
    const char c = i < Line.size() ? Line[i] : ',';
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '(') ++depth;
    if (!quoted && c == ')') --depth;
    // In "(7200,8000),(0)" the first comma is met at depth 1 and skipped, the second at depth 0
    // and taken.
    if (c == ',' && !quoted && depth <= 0) {
      // The fields are views into Line, so the caller's text must outlive them.
      fields.push_back(Line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

}  // namespace

const classes::TClassInfo& TV253::StaticClassInfo() {
  static const classes::TClassInfo info{
      .Name = "TV253", .Parent = &TIS101::StaticClassInfo(), .Create = classes::props::Creator<TV253>};
  return info;
}

struct TV253::TPrivate {
  std::vector<TMethod> Methods;  ///< what the modem listed (AT+VSM=?)
};

TV253::TV253(classes::TComponent* AOwner) : TIS101(AOwner), d_(std::make_unique<TPrivate>()) {
  PickPhoneCmd = "AT+VLS=1";  // the telephone line, off hook
  HardFlowCmd = "AT+IFC=2,2";
  SoftFlowCmd = "AT+IFC=1,1";
}

TV253::~TV253() = default;

const std::vector<TV253::TMethod>& TV253::Methods() const { return d_->Methods; }

std::string TV253::ClassDescription() { return std::string(texts::kV253Description); }
std::string TV253::ClassShortName() { return std::string(texts::kV253ShortName); }

int32_t TV253::GetCompressionMap(TIdentMap& Map) {
  Map = CompressionRows();
  return static_cast<int32_t>(Map.size());
}

int32_t TV253::GetDeviceMap(TIdentMap& Map) {
  Map = kDeviceRows;
  return static_cast<int32_t>(std::size(kDeviceRows));
}

int32_t TV253::DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                                int32_t ByteCount) {
  // BitsPerSample plays no part for a known format, whose own byte rate decides the time.
  if (const voice::TVoiceFormatInfo* format = FormatOf(Compression))
    return BytesToMs(ByteCount, static_cast<int64_t>(voice::BytesPerSecond(*format, SampleRate)));
  return TIS101::DataLengthToTime(Compression, SampleRate, BitsPerSample, ByteCount);
}

int32_t TV253::Init() {
  DebugMsg(1, std::string(texts::kV253Initializing));
  if (!CheckModem("Init", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope initializing(modem, stInitializing);
  if (!FirstAnswerOr(modem.Command(HardFlowCmd, HardFlowAnsw), texts::kV253NoHardFlow)) return mrFailed;
  // The answers in words.
  if (!FirstAnswerOr(modem.Command("ATV1", "OK"), texts::kV253NoVerboseResults)) return mrFailed;
  return mrOk;
}

int32_t TV253::InitVoice() {
  DebugMsg(1, std::string(texts::kV253InitializingVoice));
  if (!CheckModem("InitVoice", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope initializing(modem, stInitializing);
  const TModemProfile& profile = *Profile();
  if (!FirstAnswerOr(modem.Command(VoiceModeOnCmd, VoiceModeOnAnsw), texts::kV253NoVoiceMode)) return mrOk;
  if (!DiscoverMethods(modem)) DebugMsg(3, std::string(texts::kV253NoMethods));
  // Silence: the nominal sensitivity, the profile's length in tenths of a second.
  FirstAnswerOr(modem.CommandFmt("AT+VSD=128,%d", "OK", profile.RecSilenceLen),
                texts::kV253NoSilenceDetection);
  FirstAnswerOr(modem.CommandFmt("AT+VGT=%d", "OK", Gain(profile.TransmitGain)), texts::kV253NoTransmitGain);
  FirstAnswerOr(modem.CommandFmt("AT+VGR=%d", "OK", Gain(profile.ReceiveGain)), texts::kV253NoReceiveGain);
  FirstAnswerOr(modem.Command("AT+VCID=1", "OK"), texts::kV253NoCallerId);
  return mrOk;
}

int32_t TV253::SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) {
  if (!CheckModem("SetCompression", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (d_->Methods.empty()) DiscoverMethods(modem);
  if (Compression == 0) Compression = voice::FormatInfo(voice::TVoiceFormat::Linear8U).RmdCompression;
  if (SampleRate == 0) SampleRate = kDefaultRate;
  const auto method =
      std::ranges::find_if(d_->Methods, [&](const TMethod& M) { return M.Compression == Compression; });
  if (method == d_->Methods.end()) {
    DebugMsgFmt(3, texts::kV253IllegalCompression, Compression);
    modem.LastError = leIllegalCompression;
    return mrFailed;
  }
  if (std::ranges::find(method->Rates, SampleRate) == method->Rates.end()) {
    DebugMsgFmt(3, texts::kV253IllegalSampleRate, SampleRate);
    return mrFailed;
  }
  BitsPerSample = method->BitsPerSample;
  return modem.CommandFmt("AT+VSM=%d,%d", "OK", method->Method, SampleRate) == acUnknown ? acUnknown : mrOk;
}

int32_t TV253::SetDevice(int32_t Device) {
  if (!CheckModem("SetDevice", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  const auto device = std::ranges::find_if(kDevices, [&](const TDevice& D) { return D.Device == Device; });
  if (device == std::end(kDevices)) {
    DebugMsgFmt(3, texts::kV253UnknownDevice, Device);
    modem.LastError = leUnknownDevice;
    return mrFailed;
  }
  return FirstAnswer(modem.CommandFmt("AT+VLS=%d", "OK", device->Line)) ? mrOk : mrFailed;
}

const voice::TVoiceFormatInfo* TV253::LineVoiceFormat(int32_t Compression) { return FormatOf(Compression); }

bool TV253::ParseMethod(const std::string& Line, TMethod& Method) {
  const std::vector<std::string_view> fields = Fields(Line);
  // The fields used are number, quoted name, bits and, in the fifth place, the rates; the fourth
  // is not read.
  if (fields.size() < 5) return false;
  std::string_view name = fields[1];
  if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
  name = name.substr(1, name.size() - 2);
  const std::optional<int32_t> number = Number(fields[0]);
  const std::optional<int32_t> bits = Number(fields[2]);
  if (!number || !bits) return false;
  // The name alone does not settle the format; the bit count is part of the search.
  const voice::TVoiceFormatInfo* format = voice::FindV253Method(name, *bits);
  if (format == nullptr) return false;
  std::string_view rates = fields[4];
  if (rates.size() >= 2 && rates.front() == '(' && rates.back() == ')')
    rates = rates.substr(1, rates.size() - 2);
  Method = {format->RmdCompression, *number, *bits, {}};
  for (std::string_view item : Fields(rates)) {
    // "7200-11025" yields 7200 and 11025. Without a dash both substrings are the whole item, and
    // the break below stops after the first.
    for (std::string_view end : {item.substr(0, item.find('-')), item.substr(item.find('-') + 1)}) {
      if (const std::optional<int32_t> rate = Number(end)) {
        if (std::ranges::find(Method.Rates, *rate) == Method.Rates.end()) Method.Rates.push_back(*rate);
      }
      if (item.find('-') == std::string_view::npos) break;
    }
  }
  return !Method.Rates.empty();
}

bool TV253::DiscoverMethods(TVoiceModem& Modem) {
  std::vector<std::string> lines;
  d_->Methods.clear();
  if (!QueryInfoLines(Modem, "AT+VSM=?", lines)) return false;
  for (const std::string& line : lines) {
    TMethod method;
    if (ParseMethod(line, method)) d_->Methods.push_back(std::move(method));
  }
  return !d_->Methods.empty();
}

}  // namespace modem
