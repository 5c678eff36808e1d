#pragma once
// The IS-101 voice command set: voice mode with AT+FCLASS=8, the AT+V commands, OK after a voice stream,
// any byte from the host ending a recording.
#include "modem/support/ControlBytes.h"
#include "tools/modemsim/Dialect.h"

namespace modemsim {

class Is101Dialect : public Dialect {
 public:
  Is101Dialect();

  std::string_view Name() const override { return "IS-101"; }
  std::string VoiceCallResult() const override { return "OK"; }
  std::string VoiceEndResult() const override { return "OK"; }
  bool AbortsPlaying(char code) const override { return code == modem::CAN || code == '!'; }
  bool StopsRecording(char, bool) const override { return true; }
  const modem::voice::TVoiceFormatInfo& DataFormat(const ModemState& state) const override;
  bool ReportsCallerId(const ModemState& state) const override { return state.Setting("+VCID") != 0; }

 protected:
  // A modem of the family that answers identification as Identity says (V.253).
  explicit Is101Dialect(Identity identity);

 private:
  VoiceFormat DefaultFormat() const override { return {.method = 128, .rate = 8000}; }
  ToneTiming Timing(const ModemState& state) const override;

  void AddLineSelect();
  void AddCompression();
};

}  // namespace modemsim
