#pragma once
// Settings that are only stored and reported, each a short list of numbers within a range: "+VGT=128",
// "#VTD=3F,3F,3F", "+VSD=128,50". Each one answers its set, query ("+VGT?") and range ("+VGT=?") forms.
#include "tools/modemsim/CommandSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modemsim {

struct SettingRule {
  std::string name;  // "+VGT"
  int64_t min = 0;
  int64_t max = 255;
  std::vector<int64_t> defaults;  // one per value the setting holds
  bool hex = false;
};

class SettingTable {
 public:
  void Add(SettingRule rule) { rules_.push_back(std::move(rule)); }

  void AddCommandsTo(CommandSet& commands) const;
  void FillDefaults(ModemState& state) const;

 private:
  std::vector<SettingRule> rules_;
};

}  // namespace modemsim
