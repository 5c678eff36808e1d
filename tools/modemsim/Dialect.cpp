#include "tools/modemsim/Dialect.h"

#include "tools/modemsim/BasicCommands.h"

#include <algorithm>
#include <utility>

namespace modemsim {

Dialect::Dialect(Identity identity) : identity_(std::move(identity)) {
  AddBasicCommands(commands_);
  identity_.AddCommandsTo(commands_);
}

int Dialect::BytesPerSecond(const ModemState& state) const {
  return static_cast<int>(modem::voice::BytesPerSecond(DataFormat(state), state.format.rate));
}

ModemState Dialect::Defaults() const {
  ModemState state;
  settings_.FillDefaults(state);
  state.format = DefaultFormat();
  return state;
}

void Dialect::AddClassCommand(const std::string& name, std::vector<std::string> classes) {
  commands_.Add(name, ParamKind::Class, [classes](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return Outcome::Info(state.modemClass);
      case CommandForm::Test: {
        std::string list;
        for (const std::string& c : classes) list += (list.empty() ? "" : ",") + c;
        return Outcome::Info(list);
      }
      case CommandForm::Set:
        if (std::find(classes.begin(), classes.end(), command.argument) == classes.end())
          return Outcome::Error();
        if (state.modemClass != command.argument) state.device = 0;
        state.modemClass = command.argument;
        return Outcome::Done();
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

void Dialect::AddStreamCommands(const std::string& prefix) {
  for (const auto& [name, action] :
       {std::pair{"VTX", LineAction::Play}, std::pair{"VRX", LineAction::Record}}) {
    // Captured by name: clang before 16 cannot capture a structured binding.
    commands_.Add(prefix + name, [action = action](const AtCommand& command, ModemState& state) {
      if (command.form != CommandForm::Action) return Outcome::Error();
      return VoiceOnly(state, Outcome::Act(action));
    });
  }
}

void Dialect::AddToneCommand(const std::string& prefix) {
  commands_.Add(prefix + "VTS", ParamKind::Rest, [this](const AtCommand& command, ModemState& state) {
    if (command.form != CommandForm::Set) return Outcome::Error();
    const auto duration = ToneListDuration(command.argument, Timing(state));
    if (!duration) return Outcome::Error();
    return VoiceOnly(state, Outcome::Delayed(*duration));
  });
}

Outcome Dialect::VoiceOnly(const ModemState& state, Outcome outcome) {
  return state.InVoiceMode() ? outcome : Outcome::Error();
}

std::string Dialect::ListText(std::initializer_list<int> values) {
  std::string text;
  for (const int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

}  // namespace modemsim
