#pragma once
// The simulator's process: the pseudo-terminal, the modem, the script and the log, driven by one poll
// loop on the master side, the stop signals and the nearest deadline (no busy waiting).
//
// Single-threaded: Run() is the whole life of the simulator.
#include "platform/serial/PseudoTerminal.h"
#include "tools/modemsim/DeviceLink.h"
#include "tools/modemsim/Modem.h"
#include "tools/modemsim/Options.h"
#include "tools/modemsim/ScriptRunner.h"
#include "tools/modemsim/SignalPipe.h"
#include "tools/modemsim/TrafficLog.h"

#include <optional>

namespace modemsim {

class Simulator final : private LineControl {
 public:
  // Throws UsageError for files that cannot be read or written, std::system_error when the system
  // refuses a pseudo-terminal.
  explicit Simulator(const Options& options);

  // Prints the device path, then simulates until a stop signal, the script's end, or a hang-up with
  // nothing left in the script. Returns the exit code: 0, or 1 when the script failed.
  // Both the hang-up and the end let the host read what was sent before them, for a second at most.
  int Run();

 private:
  void ReadInput();
  void WriteOutput();
  // A hang-up or the end waits until the host has read what the modem sent, for a second at most.
  bool Drained(TimePoint now) const;
  int PollTimeout(TimePoint now) const;

  void Ring() override;
  void CallerId(const std::vector<std::pair<std::string, std::string>>& fields) override;
  void CallerIdData(std::string_view hex) override;
  void Interject(std::string text) override;
  void SendDleCode(char code) override;
  void SendResultLine(std::string_view text) override;
  void SetDialOutcome(std::string outcome) override;
  void SetDialDelay(Milliseconds delay) override;
  void SetCallerVoice(const std::string& wavFile) override;
  void HangUp() override;
  bool HungUp() const override { return !pty_.IsOpen(); }
  void End() override;

  TrafficLog log_;
  Modem modem_;
  std::optional<ScriptRunner> runner_;
  serial::PseudoTerminal pty_{{.nonBlocking = true}};
  std::optional<DeviceLink> link_;
  SignalPipe signals_;
  enum class Closing { No, HangUp, End };
  Closing closing_ = Closing::No;
  TimePoint closingDeadline_;
  TimePoint lastWrite_;
};

}  // namespace modemsim
