/*
 * Keeps the identification answers in one map that the command handlers, Override and Answer
 * share. The constructor fills the fixed set of keys, and the handlers look a text up each time
 * they run, so an override made after the commands were added still takes effect.
 */
#include "tools/modemsim/Identity.h"

#include "tools/modemsim/Parameters.h"

namespace modemsim {

namespace {

// Keeps empty pieces: "a\nb" gives two lines, and "a\n" gives "a" and an empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;  // a level that answers only OK
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

Identity::Identity(std::array<std::string, 10> levels, std::string manufacturer, std::string model,
                   std::string revision, std::string capabilities) {
  for (size_t i = 0; i < levels.size(); ++i) answers_["I" + std::to_string(i)] = std::move(levels[i]);
  answers_["GMI"] = std::move(manufacturer);
  answers_["GMM"] = std::move(model);
  answers_["GMR"] = std::move(revision);
  answers_["GCAP"] = std::move(capabilities);
}

bool Identity::Override(std::string_view key, std::string text) {
  const auto found = answers_.find(key);
  if (found == answers_.end()) return false;
  found->second = std::move(text);
  return true;
}

std::optional<std::vector<std::string>> Identity::Answer(std::string_view key) const {
  const auto found = answers_.find(key);
  if (found == answers_.end()) return std::nullopt;
  return Lines(found->second);
}

void Identity::AddCommandsTo(CommandSet& commands) const {
  commands.Add("I", [this](const AtCommand& command, ModemState&) {
    const auto level = BasicNumber(command.argument, 0, 9);
    if (!level) return Outcome::Error();
    // The dereference relies on the range check above and on the constructor having stored I0 to
    // I9.
    return Outcome::Info(*Answer("I" + std::to_string(*level)));
  });
  for (const char* key : {"GMI", "GMM", "GMR", "GCAP"}) {
    // The captured key points to a string literal, so it stays valid after the loop.
    commands.Add(std::string("+") + key, [this, key](const AtCommand& command, ModemState&) {
      // The action form answers; "=?" only says that the command exists.
      if (command.form == CommandForm::Test) return Outcome::Done();
      if (command.form != CommandForm::Action) return Outcome::Error();
      return Outcome::Info(*Answer(key));
    });
  }
}

}  // namespace modemsim
