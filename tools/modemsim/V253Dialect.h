#pragma once
// The V.253 voice command set of today's voice modems: IS-101's commands and DLE codes, with the
// methods listed by name in AT+VSM=? (8-bit signed and unsigned and 16-bit linear, G.711 u-law and
// A-law, 4-bit IMA ADPCM), the devices listed in AT+VLS=?, and DLE ! ending a recording.
#include "tools/modemsim/Is101Dialect.h"

namespace modemsim {

class V253Dialect final : public Is101Dialect {
 public:
  V253Dialect();

  std::string_view Name() const override { return "V.253"; }
  bool StopsRecording(char byte, bool afterDle) const override { return afterDle && byte == '!'; }

 private:
  std::optional<VoiceFormat> SelectMethod(std::string_view value, const ModemState& state) const;
};

}  // namespace modemsim
