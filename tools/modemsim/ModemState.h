#pragma once
// The settings and the line state of the simulated modem; ATZ brings back the dialect's defaults.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace modemsim {

struct VoiceFormat {
  int method = 0;   // the compression method's number in the command set
  int rate = 8000;  // samples per second
};

struct ModemState {
  bool echo = true;     // E
  bool verbose = true;  // V
  bool quiet = false;   // Q
  int resultLevel = 4;  // X: which call progress results are told apart
  std::array<int, 256> registers = StandardRegisters();
  std::string modemClass = "0";  // +FCLASS / #CLS: "0" data, "1" and "2" fax, "8" voice
  bool offHook = false;
  int device = 0;  // +VLS / #VLS
  VoiceFormat format;
  // Values of the ranged settings, by command name ("+VGT", "#VSP").
  std::map<std::string, std::vector<int64_t>, std::less<>> settings;

  bool InVoiceMode() const { return modemClass == "8"; }
  int64_t Setting(std::string_view name, size_t index = 0) const;
  char LineEnd() const { return static_cast<char>(registers[3]); }    // S3
  char LineFeed() const { return static_cast<char>(registers[4]); }   // S4
  char Backspace() const { return static_cast<char>(registers[5]); }  // S5

  static std::array<int, 256> StandardRegisters();
};

}  // namespace modemsim
