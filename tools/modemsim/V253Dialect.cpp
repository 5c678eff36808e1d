#include "tools/modemsim/V253Dialect.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <array>
#include <string>

namespace modemsim {

namespace {

using modem::voice::TVoiceFormat;

constexpr std::array<int, 3> kRates{7200, 8000, 11025};
constexpr std::array<int, 1> kTelephoneRate{8000};

// The methods of this chip family by its numbers; names and bits come from the voice-format table.
constexpr std::array<CompressionMethod, 6> kMethods{{
    {0, TVoiceFormat::Linear8S, kRates},
    {1, TVoiceFormat::Linear8U, kRates},
    {2, TVoiceFormat::Linear16, kRates},
    {4, TVoiceFormat::Ulaw, kTelephoneRate},
    {5, TVoiceFormat::Alaw, kTelephoneRate},
    {129, TVoiceFormat::Ima4, kRates},
}};

std::string MethodLine(const CompressionMethod& method) {
  const modem::voice::TVoiceFormatInfo& info = modem::voice::FormatInfo(method.format);
  std::string rates;
  for (const int rate : method.rates) rates += (rates.empty() ? "" : ",") + std::to_string(rate);
  return std::to_string(method.id) + ",\"" + std::string(info.V253Method) + "\"," +
         std::to_string(info.BitsPerSample) + ",0,(" + rates + "),(0),(0)";
}

// AT+VLS=? of the family: the number, the devices it connects (T line, L local phone, M microphone,
// S speaker), and three capability masks. 1 and 5 include the line, so they take it off hook.
struct Device {
  int id;
  const char* label;
};
// Each id equals its position. The set command accepts 0 to size() - 1, so a gap in the ids would
// let it take a device that is not listed.
constexpr std::array<Device, 6> kDevices{{{0, ""}, {1, "T"}, {2, "L"}, {3, "M"}, {4, "S"}, {5, "MST"}}};

bool IncludesLine(int device) { return device == 1 || device == 5; }

Identity V253Identity() {
  return Identity({"modemsim V.253", "", "", "modemsim V.253 USB voice modem", "", "", "", "", "", ""},
                  "modemsim", "V.253 USB voice modem", "1.0", "+GCAP: +FCLASS,+MS,+ES,+DS");
}

}  // namespace

V253Dialect::V253Dialect() : Is101Dialect(V253Identity(), kMethods) {
  Outcome devices;
  for (const Device& d : kDevices)
    devices.info.push_back(std::to_string(d.id) + ",\"" + d.label + "\",00000000,00000000,00000000");
  AddLineSelect("+", devices, static_cast<int>(kDevices.size()) - 1, [](ModemState& state) {
    state.offHook = IncludesLine(state.device);
    return Outcome::Done();
  });
  Outcome methods;
  for (const CompressionMethod& m : kMethods) methods.info.push_back(MethodLine(m));
  AddCompression("+", ",0,0", methods, [this](std::string_view value, const ModemState& state) {
    return SelectMethod(value, state);
  });
}

// <method>[,<rate>[,<silence sensitivity>[,<silence expansion>]]]; an omitted value is kept.
std::optional<VoiceFormat> V253Dialect::SelectMethod(std::string_view value, const ModemState& state) const {
  const auto values = SubParameters(value);
  if (!values || values->empty() || values->size() > 4) return std::nullopt;
  const CompressionMethod* method = FindMethod((*values)[0].value_or(state.format.method));
  if (!method) return std::nullopt;
  const int64_t rate = values->size() >= 2 && (*values)[1] ? *(*values)[1] : state.format.rate;
  if (std::find(method->rates.begin(), method->rates.end(), rate) == method->rates.end()) return std::nullopt;
  for (size_t i = 2; i < values->size(); ++i) {
    if ((*values)[i].value_or(0) > 255) return std::nullopt;
  }
  return VoiceFormat{.method = method->id, .rate = static_cast<int>(rate)};
}

}  // namespace modemsim
