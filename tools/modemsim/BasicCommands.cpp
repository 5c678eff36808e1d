/*
 * Registers handlers that check a command's argument and then either change ModemState or hand
 * back a LineAction for the caller to carry out. AddBasicCommands builds most of them from small
 * factories that return closures; dialling, Z and the S registers have handlers of their own.
 */
#include "tools/modemsim/BasicCommands.h"

#include "tools/modemsim/Parameters.h"

#include <cstdio>

namespace modemsim {

namespace {

// A basic command that takes one number in [min, max] and stores it.
template <typename Store>
CommandSet::Handler Numbered(int min, int max, Store store) {
  // The limits and the store function are copied into the closure, which runs after Numbered has
  // returned. Store runs only once BasicNumber has yielded a value, so a refused argument leaves
  // the state alone.
  return [min, max, store](const AtCommand& command, ModemState& state) {
    const auto value = BasicNumber(command.argument, min, max);
    if (!value) return Outcome::Error();
    store(state, *value);
    return Outcome::Done();
  };
}

CommandSet::Handler Accepted(int min, int max) {
  return Numbered(min, max, [](ModemState&, int) {});
}

CommandSet::Handler WithoutNumber(Outcome outcome) {
  return [outcome](const AtCommand& command, ModemState&) {
    return command.argument.empty() ? outcome : Outcome::Error();
  };
}

Outcome Register(const AtCommand& command, ModemState& state) {
  // The parser lets three digits through, so S300 arrives with reg 300 and is refused before it
  // can index the registers.
  if (command.reg < 0 || command.reg > 255) return Outcome::Error();
  int& value = state.registers[static_cast<size_t>(command.reg)];
  if (command.form == CommandForm::Query) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", value);
    return Outcome::Info(text);
  }
  // A bare S7 has the Action form and is an error.
  if (command.form != CommandForm::Set) return Outcome::Error();
  const auto given = BasicNumber(command.argument, 0, 255);
  if (!given) return Outcome::Error();
  value = *given;
  return Outcome::Done();
}

}  // namespace

void AddBasicCommands(CommandSet& commands) {
  commands.Add("A", WithoutNumber(Outcome::Act(LineAction::Answer)));
  commands.Add("D", [](const AtCommand&, ModemState&) { return Outcome::Act(LineAction::Dial); });
  commands.Add("E", Numbered(0, 1, [](ModemState& s, int v) { s.echo = v == 1; }));
  commands.Add("H", Numbered(0, 1, [](ModemState& s, int v) {
                 s.offHook = v == 1;
                 if (!s.offHook) s.device = 0;
               }));
  commands.Add("L", Accepted(0, 3));
  commands.Add("M", Accepted(0, 3));
  commands.Add("Q", Numbered(0, 1, [](ModemState& s, int v) { s.quiet = v == 1; }));
  commands.Add("V", Numbered(0, 1, [](ModemState& s, int v) { s.verbose = v == 1; }));
  commands.Add("X", Numbered(0, 4, [](ModemState& s, int v) { s.resultLevel = v; }));
  commands.Add("Z", [](const AtCommand& command, ModemState&) {
    // Tests whether a number came back, not its value, so Z0 resets just as Z1 does.
    return BasicNumber(command.argument, 0, 1) ? Outcome::Act(LineAction::Reset) : Outcome::Error();
  });
  commands.Add("S", Register);
  commands.Add("&C", Accepted(0, 1));
  commands.Add("&D", Accepted(0, 3));
  commands.Add("&F", WithoutNumber(Outcome::Act(LineAction::Reset, false)));
  commands.Add("&W", Accepted(0, 1));
}

}  // namespace modemsim
