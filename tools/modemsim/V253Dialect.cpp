#include "tools/modemsim/V253Dialect.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace modemsim {

namespace {

using modem::voice::TVoiceFormat;

// The methods of this chip family by its numbers; names and bits come from the voice-format table.
struct Method {
  int id;
  TVoiceFormat format;
  std::vector<int> rates;
};

const std::array<Method, 6> kMethods{{
    {0, TVoiceFormat::Linear8S, {7200, 8000, 11025}},
    {1, TVoiceFormat::Linear8U, {7200, 8000, 11025}},
    {2, TVoiceFormat::Linear16, {7200, 8000, 11025}},
    {4, TVoiceFormat::Ulaw, {8000}},
    {5, TVoiceFormat::Alaw, {8000}},
    {129, TVoiceFormat::Ima4, {7200, 8000, 11025}},
}};

const Method* FindMethod(int64_t id) {
  const auto found =
      std::find_if(kMethods.begin(), kMethods.end(), [id](const Method& m) { return m.id == id; });
  return found == kMethods.end() ? nullptr : &*found;
}

std::string MethodLine(const Method& method) {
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
constexpr std::array<Device, 6> kDevices{{{0, ""}, {1, "T"}, {2, "L"}, {3, "M"}, {4, "S"}, {5, "MST"}}};

bool IncludesLine(int device) { return device == 1 || device == 5; }

Identity V253Identity() {
  return Identity({"modemsim V.253", "", "", "modemsim V.253 USB voice modem", "", "", "", "", "", ""},
                  "modemsim", "V.253 USB voice modem", "1.0", "+GCAP: +FCLASS,+MS,+ES,+DS");
}

}  // namespace

V253Dialect::V253Dialect() : Is101Dialect(V253Identity()) {
  AddLineSelect();
  AddCompression();
}

const modem::voice::TVoiceFormatInfo& V253Dialect::DataFormat(const ModemState& state) const {
  const Method* method = FindMethod(state.format.method);
  return modem::voice::FormatInfo(method ? method->format : TVoiceFormat::Linear8U);
}

void V253Dialect::AddLineSelect() {
  commands_.Add("+VLS", [](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return VoiceOnly(state, Outcome::Info(std::to_string(state.device)));
      case CommandForm::Test: {
        Outcome listed;
        for (const Device& d : kDevices)
          listed.info.push_back(std::to_string(d.id) + ",\"" + d.label + "\",00000000,00000000,00000000");
        return VoiceOnly(state, listed);
      }
      case CommandForm::Set: {
        const auto device = BasicNumber(command.argument, 0, static_cast<int>(kDevices.size()) - 1);
        if (!device || command.argument.empty() || !state.InVoiceMode()) return Outcome::Error();
        state.device = *device;
        state.offHook = IncludesLine(*device);
        return Outcome::Done();
      }
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

void V253Dialect::AddCompression() {
  commands_.Add("+VSM", [](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return Outcome::Info(std::to_string(state.format.method) + "," + std::to_string(state.format.rate) +
                             ",0,0");
      case CommandForm::Test: {
        Outcome listed;
        for (const Method& m : kMethods) listed.info.push_back(MethodLine(m));
        return listed;
      }
      case CommandForm::Set: {
        // <method>[,<rate>[,<silence sensitivity>[,<silence expansion>]]]; an omitted value is kept.
        const auto values = SubParameters(command.argument);
        if (!values || values->empty() || values->size() > 4) return Outcome::Error();
        const Method* method = (*values)[0] ? FindMethod(*(*values)[0]) : FindMethod(state.format.method);
        if (!method) return Outcome::Error();
        const int64_t rate = values->size() >= 2 && (*values)[1] ? *(*values)[1] : state.format.rate;
        if (std::find(method->rates.begin(), method->rates.end(), rate) == method->rates.end())
          return Outcome::Error();
        for (size_t i = 2; i < values->size(); ++i) {
          if ((*values)[i].value_or(0) > 255) return Outcome::Error();
        }
        state.format = {.method = method->id, .rate = static_cast<int>(rate)};
        return Outcome::Done();
      }
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

}  // namespace modemsim
