/*
 * Answers the commands of settings that are simply numbers in ModemState. AddCommandsTo registers
 * a handler for each rule, and the handler calls Run with the rule and the state. FillDefaults has
 * to run on a state before its commands do: Run stores values by index and relies on the list
 * being as long as the rule's defaults.
 */
#include "tools/modemsim/SettingTable.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <cstdio>

namespace modemsim {

namespace {

// The buffer holds any 64-bit value: at most 20 characters with the sign, and the terminator. 63
// gives "3F" in hexadecimal.
std::string Text(int64_t value, bool hex) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, hex ? "%llX" : "%lld", static_cast<long long>(value));
  return buffer;
}

std::string Joined(const std::vector<int64_t>& values, bool hex) {
  std::string text;
  for (const int64_t value : values) text += (text.empty() ? "" : ",") + Text(value, hex);
  return text;
}

Outcome Run(const SettingRule& rule, const AtCommand& command, ModemState& state) {
  auto& values = state.settings[rule.name];
  switch (command.form) {
    case CommandForm::Query:
      return Outcome::Info(Joined(values, rule.hex));
    case CommandForm::Test: {
      // Each value has the same range, so two values from 0 to 255 are reported as
      // "(0-255),(0-255)".
      std::string range;
      for (size_t i = 0; i < rule.defaults.size(); ++i) {
        range += (i == 0 ? "(" : ",(") + Text(rule.min, rule.hex) + "-" + Text(rule.max, rule.hex) + ")";
      }
      return Outcome::Info(range);
    }
    case CommandForm::Set: {
      // Omitted values, and those after the last one given, stay as they are.
      const auto given = SubParameters(command.argument, rule.hex);
      if (!given || given->size() > rule.defaults.size()) return Outcome::Error();
      // All values are checked before the first is stored, so a refused command changes nothing.
      for (const std::optional<int64_t>& value : *given) {
        if (value && (*value < rule.min || *value > rule.max)) return Outcome::Error();
      }
      // With 128,10 stored, ",50" skips the first value and leaves 128,50.
      for (size_t i = 0; i < given->size(); ++i) {
        if ((*given)[i]) values[i] = *(*given)[i];
      }
      return Outcome::Done();
    }
    case CommandForm::Action:
      break;
  }
  return Outcome::Error();
}

}  // namespace

void SettingTable::AddCommandsTo(CommandSet& commands) const {
  for (const SettingRule& rule : rules_) {
    // The handler captures its own copy of the rule, so it doesn't depend on this table staying
    // alive or unchanged.
    commands.Add(rule.name, rule.hex ? ParamKind::Hex : ParamKind::Decimal,
                 [rule](const AtCommand& command, ModemState& state) { return Run(rule, command, state); });
  }
}

void SettingTable::FillDefaults(ModemState& state) const {
  for (const SettingRule& rule : rules_) state.settings[rule.name] = rule.defaults;
}

}  // namespace modemsim
