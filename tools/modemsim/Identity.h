#pragma once
// What a modem says about itself: ATI0 to ATI9 and the V.250 identification commands +GMI, +GMM,
// +GMR and +GCAP. Each dialect has the answers of its family; --ident replaces single ones.
#include "platform/rtl/Text.h"
#include "tools/modemsim/CommandSet.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modemsim {

class Identity {
 public:
  // ATI0 .. ATI9, by level; an information line each (several for one level are separated by '\n').
  explicit Identity(std::array<std::string, 10> levels, std::string manufacturer, std::string model,
                    std::string revision, std::string capabilities);

  // Replaces one answer: key "I0" .. "I9", "GMI", "GMM", "GMR" or "GCAP" (any case). False for another key.
  bool Override(std::string_view key, std::string text);
  // The answer lines of a key, or nothing for an unknown key.
  std::optional<std::vector<std::string>> Answer(std::string_view key) const;

  // ATIn and the four + commands, answering from this object (which must outlive the commands).
  void AddCommandsTo(CommandSet& commands) const;

 private:
  std::map<std::string, std::string, rtl::LessText> answers_;  // keys without case
};

}  // namespace modemsim
