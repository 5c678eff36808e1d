#include "tools/modemsim/ModemState.h"

namespace modemsim {

int64_t ModemState::Setting(std::string_view name, size_t index) const {
  const auto found = settings.find(name);
  return found == settings.end() || index >= found->second.size() ? 0 : found->second[index];
}

std::array<int, 256> ModemState::StandardRegisters() {
  std::array<int, 256> registers{};
  registers[2] = '+';   // escape character
  registers[3] = '\r';  // command line end
  registers[4] = '\n';  // line feed
  registers[5] = 8;     // backspace
  registers[6] = 2;     // seconds to wait for a dial tone
  registers[7] = 50;    // seconds to wait for a carrier
  registers[8] = 2;     // seconds of a comma in a dial string
  registers[10] = 14;   // tenths of a second of lost carrier before hanging up
  registers[11] = 70;   // milliseconds of a DTMF tone in a dial string
  registers[12] = 50;   // escape guard time, fiftieths of a second
  return registers;
}

}  // namespace modemsim
