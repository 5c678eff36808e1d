/*
 * Builds the commands that the voice command sets share and binds them to handlers that work on a
 * ModemState. The constructor registers the basic and identification commands; a derived dialect
 * adds the voice commands through the protected Add functions, giving its prefix, lists and
 * callbacks. A handler gets the parsed command and the state, and returns an Outcome with the
 * answer and what is left for the modem to do. Dialling, answering, playing and recording are not
 * done here but leave as LineAction values.
 */
#include "tools/modemsim/Dialect.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace modemsim {

namespace {

// A basic command that takes one number in [min, max] and stores it.
template <typename Store>
CommandSet::Handler Numbered(int min, int max, Store store) {
  // The range check comes before store, so a refused number changes nothing: E2 answers ERROR and
  // the echo stays as it was.
  return [min, max, store](const AtCommand& command, ModemState& state) {
    const auto value = BasicNumber(command.argument, min, max);
    if (!value) return Outcome::Error();
    store(state, *value);
    return Outcome::Done();
  };
}

// The number is checked and then dropped: L3 succeeds without touching the state, L4 is an error.
CommandSet::Handler Accepted(int min, int max) {
  return Numbered(min, max, [](ModemState&, int) {});
}

CommandSet::Handler WithoutNumber(Outcome outcome) {
  return [outcome](const AtCommand& command, ModemState&) {
    return command.argument.empty() ? outcome : Outcome::Error();
  };
}

Outcome Register(const AtCommand& command, ModemState& state) {
  // This check must precede the indexing below, which happens before the form is known; it also
  // refuses the -1 that reg holds by default.
  if (command.reg < 0 || command.reg > 255) return Outcome::Error();
  int& value = state.registers[static_cast<size_t>(command.reg)];
  if (command.form == CommandForm::Query) {
    char text[8];
    // Padded to three digits, so a register holding 5 reads "005".
    std::snprintf(text, sizeof text, "%03d", value);
    return Outcome::Info(text);
  }
  if (command.form != CommandForm::Set) return Outcome::Error();
  const auto given = BasicNumber(command.argument, 0, 255);
  if (!given) return Outcome::Error();
  value = *given;
  return Outcome::Done();
}

// The Hayes commands that every command set shares: A D E H L M Q V X Z, the S registers, &C &D &F &W
// (identification is Identity's).
void AddBasicCommands(CommandSet& commands) {
  commands.Add("A", WithoutNumber(Outcome::Act(LineAction::Answer)));
  // The dial string is not looked at here; the action ends the line, so nothing after it is run.
  commands.Add("D", [](const AtCommand&, ModemState&) { return Outcome::Act(LineAction::Dial); });
  commands.Add("E", Numbered(0, 1, [](ModemState& s, int v) { s.echo = v == 1; }));
  commands.Add("H", Numbered(0, 1, [](ModemState& s, int v) {
                 s.offHook = v == 1;
                 // Going on hook also drops the selected device back to 0; H1 leaves it alone.
                 if (!s.offHook) s.device = 0;
               }));
  commands.Add("L", Accepted(0, 3));
  commands.Add("M", Accepted(0, 3));
  commands.Add("Q", Numbered(0, 1, [](ModemState& s, int v) { s.quiet = v == 1; }));
  commands.Add("V", Numbered(0, 1, [](ModemState& s, int v) { s.verbose = v == 1; }));
  commands.Add("X", Numbered(0, 4, [](ModemState& s, int v) { s.resultLevel = v; }));
  commands.Add("Z", [](const AtCommand& command, ModemState&) {
    return BasicNumber(command.argument, 0, 1) ? Outcome::Act(LineAction::Reset) : Outcome::Error();
  });
  commands.Add("S", Register);
  commands.Add("&C", Accepted(0, 1));
  commands.Add("&D", Accepted(0, 3));
  // Unlike Z, this reset does not end the line: in "&FE0" the E0 still runs.
  commands.Add("&F", WithoutNumber(Outcome::Act(LineAction::Reset, false)));
  commands.Add("&W", Accepted(0, 1));
}

}  // namespace

// The derived part does not exist yet while this runs, so a derived constructor has to add the
// voice commands itself.
Dialect::Dialect(Identity identity) : identity_(std::move(identity)) {
  AddBasicCommands(commands_);
  identity_.AddCommandsTo(commands_);
}

// Depends on both the data format the derived set names and the rate in the state, so a new
// compression selection can change the pace.
int Dialect::BytesPerSecond(const ModemState& state) const {
  return static_cast<int>(modem::voice::BytesPerSecond(DataFormat(state), state.format.rate));
}

ModemState Dialect::Defaults() const {
  ModemState state;
  settings_.FillDefaults(state);
  // Set after the table has filled the state, so DefaultFormat has the last word on the format.
  state.format = DefaultFormat();
  return state;
}

// Routes the three forms that carry a selection to their callbacks; Action leaves the switch and
// reaches the error below it. The callbacks are moved into the handler and live as long as the
// command does.
void Dialect::AddSelection(const std::string& name, ParamKind kind, Selection selection) {
  commands_.Add(name, kind, [selection = std::move(selection)](const AtCommand& command, ModemState& state) {
    switch (command.form) {
      case CommandForm::Query:
        return selection.query(state);
      case CommandForm::Test:
        return selection.test(state);
      case CommandForm::Set:
        return selection.set(command.argument, state);
      case CommandForm::Action:
        break;
    }
    return Outcome::Error();
  });
}

void Dialect::AddClassCommand(const std::string& name, std::vector<std::string> classes) {
  AddSelection(name, ParamKind::Class,
               {.query = [](const ModemState& state) { return Outcome::Info(state.modemClass); },
                .test =
                    [classes](const ModemState&) {
                      std::string list;
                      for (const std::string& c : classes) list += (list.empty() ? "" : ",") + c;
                      return Outcome::Info(list);
                    },
                .set =
                    [classes](std::string_view value, ModemState& state) {
                      // Classes are compared as text, so "2" and "2.0" are different classes.
                      if (std::find(classes.begin(), classes.end(), value) == classes.end())
                        return Outcome::Error();
                      // A change of class drops the selected device, while naming the current
                      // class again keeps it. The comparison has to come before the assignment,
                      // after which the two would always be equal.
                      if (state.modemClass != value) state.device = 0;
                      state.modemClass = value;
                      return Outcome::Done();
                    }});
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
  // The handler keeps this because Timing is asked at each run with the state of that moment. Rest
  // lets the tone list hold characters that would otherwise end the parameter.
  commands_.Add(prefix + "VTS", ParamKind::Rest, [this](const AtCommand& command, ModemState& state) {
    if (command.form != CommandForm::Set) return Outcome::Error();
    const auto duration = ToneListDuration(command.argument, Timing(state));
    if (!duration) return Outcome::Error();
    return VoiceOnly(state, Outcome::Delayed(*duration));
  });
}

void Dialect::AddLineSelect(const std::string& prefix, Outcome devices, int lastDevice, DeviceSelect select) {
  AddSelection(
      prefix + "VLS", ParamKind::Decimal,
      {.query =
           [](const ModemState& state) {
             return VoiceOnly(state, Outcome::Info(std::to_string(state.device)));
           },
       .test = [devices = std::move(devices)](const ModemState& state) { return VoiceOnly(state, devices); },
       .set =
           [lastDevice, select = std::move(select)](std::string_view value, ModemState& state) {
             const auto device = BasicNumber(value, 0, lastDevice);
             // Everything is checked before the device is stored: a number above lastDevice, an
             // empty value or a state outside voice mode leaves the old device selected.
             if (!device || value.empty() || !state.InVoiceMode()) return Outcome::Error();
             state.device = *device;
             // Called after the store because select reads the new device from the state; what it
             // returns is the command's answer.
             return select(state);
           }});
}

void Dialect::AddCompression(const std::string& prefix, std::string silenceValues, Outcome methods,
                             MethodSelect select) {
  AddSelection(prefix + "VSM", ParamKind::Decimal,
               {.query =
                    [silenceValues = std::move(silenceValues)](const ModemState& state) {
                      // silenceValues follows the rate directly and must bring its own leading
                      // comma: method 4, rate 8000 and ",0,0" read "4,8000,0,0".
                      return Outcome::Info(std::to_string(state.format.method) + "," +
                                           std::to_string(state.format.rate) + silenceValues);
                    },
                .test = [methods = std::move(methods)](const ModemState&) { return methods; },
                .set =
                    [select = std::move(select)](std::string_view value, ModemState& state) {
                      // select sees the state as const and only proposes a format; the current one
                      // is replaced as a whole, and only when the value is accepted.
                      const std::optional<VoiceFormat> format = select(value, state);
                      if (!format) return Outcome::Error();
                      state.format = *format;
                      return Outcome::Done();
                    }});
}

// The caller has already built the outcome when the mode is checked, so building one must not
// change the state; the mode only decides which answer is returned.
Outcome Dialect::VoiceOnly(const ModemState& state, Outcome outcome) {
  return state.InVoiceMode() ? outcome : Outcome::Error();
}

std::string Dialect::ListText(std::initializer_list<int> values) {
  std::string text;
  // The first value finds the text empty and gets no comma, so 0, 1 and 2 give "0,1,2" and an
  // empty list gives an empty string.
  for (const int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

}  // namespace modemsim
