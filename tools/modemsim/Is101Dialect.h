#pragma once
// The IS-101 voice command set: voice mode with AT+FCLASS=8, the AT+V commands, OK after a voice stream,
// any byte from the host ending a recording.
#include "modem/support/ControlBytes.h"
#include "modem/voice/VoiceFormat.h"
#include "tools/modemsim/Dialect.h"

#include <span>

namespace modemsim {

// A +VSM method of the family: its number, what its data are and the sample rates it takes.
struct CompressionMethod {
  int id;
  modem::voice::TVoiceFormat format;
  std::span<const int> rates;
};

class Is101Dialect : public Dialect {
 public:
  Is101Dialect();

  std::string_view Name() const override { return "IS-101"; }
  std::string VoiceCallResult() const override { return "OK"; }
  std::string VoiceEndResult() const override { return "OK"; }
  bool AbortsPlaying(char code) const override { return code == modem::CAN || code == '!'; }
  bool StopsRecording(char, bool) const override { return true; }
  // The format of the selected method; a number outside the table records 8-bit unsigned.
  const modem::voice::TVoiceFormatInfo& DataFormat(const ModemState& state) const override;
  bool ReportsCallerId(const ModemState& state) const override { return state.Setting("+VCID") != 0; }

 protected:
  // A modem of the family that answers identification as Identity says and has these methods (V.253);
  // it replaces the devices and the methods' commands with its own.
  Is101Dialect(Identity identity, std::span<const CompressionMethod> methods);

  const CompressionMethod* FindMethod(int64_t id) const;

 private:
  VoiceFormat DefaultFormat() const override { return {.method = 128, .rate = 8000}; }
  ToneTiming Timing(const ModemState& state) const override;
  std::optional<VoiceFormat> SelectMethod(std::string_view value, const ModemState& state) const;

  std::span<const CompressionMethod> methods_;
};

}  // namespace modemsim
