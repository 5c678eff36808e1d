#include "tools/modemsim/Is101Dialect.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <array>
#include <string>

namespace modemsim {

namespace {

using modem::voice::TVoiceFormat;

// The methods by their numbers and what their data are.
struct Method {
  int id;
  TVoiceFormat format;
};

constexpr std::array<Method, 6> kMethods{{
    {0, TVoiceFormat::Linear8S},
    {1, TVoiceFormat::Linear8U},
    {4, TVoiceFormat::Ulaw},
    {5, TVoiceFormat::Alaw},
    {128, TVoiceFormat::Linear8U},
    {129, TVoiceFormat::Ima4},
}};

constexpr std::array<int, 3> kRates{7200, 8000, 11025};

// Devices of +VLS; the odd ones include the telephone line, so selecting them takes the line off hook.
constexpr int kLastDevice = 7;

const Method* FindMethod(int64_t id) {
  const auto found =
      std::find_if(kMethods.begin(), kMethods.end(), [id](const Method& m) { return m.id == id; });
  return found == kMethods.end() ? nullptr : &*found;
}

Identity Is101Identity() {
  return Identity({"modemsim IS-101", "", "", "modemsim IS-101 voice modem", "", "", "", "", "", ""},
                  "modemsim", "IS-101 voice modem", "1.0", "+GCAP: +FCLASS,+MS,+ES,+DS");
}

}  // namespace

Is101Dialect::Is101Dialect() : Is101Dialect(Is101Identity()) {}

Is101Dialect::Is101Dialect(Identity identity) : Dialect(std::move(identity)) {
  commands_.Add("&K", [](const AtCommand& command, ModemState&) {
    return BasicNumber(command.argument, 0, 4) ? Outcome::Done() : Outcome::Error();
  });
  // Fax class 2 is not simulated, so it is neither offered nor accepted.
  AddClassCommand("+FCLASS", {"0", "1", "8"});
  AddStreamCommands("+");
  AddToneCommand("+");
  AddLineSelect();
  AddCompression();

  settings_.Add({.name = "+FLO", .max = 2, .defaults = {2}});
  settings_.Add({.name = "+IFC", .max = 2, .defaults = {2, 2}});
  settings_.Add({.name = "+VDR", .defaults = {0, 0}});
  settings_.Add({.name = "+VCID", .max = 2, .defaults = {0}});  // caller ID off until switched on
  settings_.Add(
      {.name = "+VEM", .max = 0xFFFFFFFF, .defaults = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, .hex = true});
  settings_.Add({.name = "+VGR", .defaults = {128}});
  settings_.Add({.name = "+VGT", .defaults = {128}});
  settings_.Add({.name = "+VIT", .defaults = {0}});
  settings_.Add({.name = "+VNH", .max = 2, .defaults = {0}});
  settings_.Add({.name = "+VRA", .defaults = {50}});
  settings_.Add({.name = "+VRN", .defaults = {10}});
  settings_.Add({.name = "+VSD", .defaults = {128, 50}});
  settings_.Add({.name = "+VTD", .defaults = {10}});
  settings_.AddCommandsTo(commands_);
}

const modem::voice::TVoiceFormatInfo& Is101Dialect::DataFormat(const ModemState& state) const {
  const Method* method = FindMethod(state.format.method);
  return modem::voice::FormatInfo(method ? method->format : TVoiceFormat::Linear8U);
}

ToneTiming Is101Dialect::Timing(const ModemState& state) const {
  return {.digitMs = static_cast<int>(state.Setting("+VTD")) * 10, .unitMs = 10};
}

void Is101Dialect::AddLineSelect() {
  commands_.Add("+VLS", [](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return VoiceOnly(state, Outcome::Info(std::to_string(state.device)));
      case CommandForm::Test:
        return VoiceOnly(state, Outcome::Info(ListText({0, 1, 2, 3, 4, 5, 6, 7})));
      case CommandForm::Set: {
        const auto device = BasicNumber(command.argument, 0, kLastDevice);
        if (!device || command.argument.empty() || !state.InVoiceMode()) return Outcome::Error();
        state.device = *device;
        if (*device == 0) state.offHook = false;
        if (*device % 2 == 1) state.offHook = true;
        return Outcome::Done();
      }
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

void Is101Dialect::AddCompression() {
  commands_.Add("+VSM", [](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return Outcome::Info(std::to_string(state.format.method) + "," + std::to_string(state.format.rate) +
                             ",0,0");
      case CommandForm::Test:
        // This type lists no methods: a client that needs the list takes the V.253 type.
        return Outcome::Error();
      case CommandForm::Set: {
        // <method>[,<rate>[,<silence sensitivity>[,<silence expansion>]]]
        const auto values = NumberList(command.argument);
        if (!values || values->size() > 4 || !FindMethod((*values)[0])) return Outcome::Error();
        int rate = state.format.rate;
        if (values->size() >= 2) {
          if (std::find(kRates.begin(), kRates.end(), (*values)[1]) == kRates.end()) return Outcome::Error();
          rate = static_cast<int>((*values)[1]);
        }
        for (size_t i = 2; i < values->size(); ++i) {
          if ((*values)[i] > 255) return Outcome::Error();
        }
        state.format = {.method = static_cast<int>((*values)[0]), .rate = rate};
        return Outcome::Done();
      }
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

}  // namespace modemsim
