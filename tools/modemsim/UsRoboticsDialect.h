#pragma once
// The US Robotics voice command set: voice mode with AT#CLS=8, the AT# commands, VCON for a voice
// connection and after a voice stream, a DLE from the host ending a recording.
#include "modem/support/ControlBytes.h"
#include "tools/modemsim/Dialect.h"

namespace modemsim {

class UsRoboticsDialect final : public Dialect {
 public:
  UsRoboticsDialect();

  std::string_view Name() const override { return "US Robotics"; }
  std::string VoiceCallResult() const override { return "VCON"; }
  std::string VoiceEndResult() const override { return "VCON"; }
  bool AbortsPlaying(char code) const override { return code == modem::CAN; }
  bool StopsRecording(char byte, bool) const override { return byte == modem::DLE; }
  const modem::voice::TVoiceFormatInfo& DataFormat(const ModemState& state) const override;
  bool ReportsCallerId(const ModemState& state) const override { return state.Setting("#CID") != 0; }

 private:
  VoiceFormat DefaultFormat() const override { return {.method = 128, .rate = 8000}; }
  ToneTiming Timing(const ModemState&) const override { return {.digitMs = 100, .unitMs = 100}; }
};

}  // namespace modemsim
