#pragma once
// A voice command set: its commands and the rules by which its voice data streams start and end.
// IS-101 (AT+V) and US Robotics (AT#) are the two; the modem engine sees only this interface.
#include "modem/voice/VoiceFormat.h"
#include "tools/modemsim/CommandSet.h"
#include "tools/modemsim/Identity.h"
#include "tools/modemsim/ModemState.h"
#include "tools/modemsim/SettingTable.h"
#include "tools/modemsim/ToneList.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modemsim {

class Dialect {
 public:
  virtual ~Dialect() = default;
  Dialect(const Dialect&) = delete;
  Dialect& operator=(const Dialect&) = delete;

  const CommandSet& Commands() const { return commands_; }
  // What the modem says about itself; --ident changes it before the first command.
  Identity& Ident() { return identity_; }
  // The state after power-up and ATZ.
  ModemState Defaults() const;

  virtual std::string_view Name() const = 0;
  // What ATA answers, and a dial without a scripted outcome, in voice mode.
  virtual std::string VoiceCallResult() const = 0;
  // The final result after voice data was ended or aborted.
  virtual std::string VoiceEndResult() const = 0;
  // A code that, after a DLE from the host, aborts playing; DLE ETX ends it in both sets.
  virtual bool AbortsPlaying(char code) const = 0;
  // A byte from the host that ends recording; afterDle: it follows a DLE that did not end it.
  virtual bool StopsRecording(char byte, bool afterDle) const = 0;
  // The voice format of the data recorded and played in the current selection.
  virtual const modem::voice::TVoiceFormatInfo& DataFormat(const ModemState& state) const = 0;
  // Voice data bytes per second in the current selection, at its sample rate.
  int BytesPerSecond(const ModemState& state) const;
  virtual bool ReportsCallerId(const ModemState& state) const = 0;

 protected:
  // Registers the basic and identification commands.
  explicit Dialect(Identity identity);

  virtual VoiceFormat DefaultFormat() const = 0;
  virtual ToneTiming Timing(const ModemState& state) const = 0;

  // What selecting the device now in the state does to the line: its hook, a result other than OK.
  using DeviceSelect = std::function<Outcome(ModemState& state)>;
  // The format a compression value selects; nothing for a value the modem refuses.
  using MethodSelect =
      std::function<std::optional<VoiceFormat>(std::string_view value, const ModemState& state)>;

  // The class command ("+FCLASS", "#CLS") with the classes it accepts, in the order "=?" lists them.
  void AddClassCommand(const std::string& name, std::vector<std::string> classes);
  // "<prefix>VTX" and "<prefix>VRX", which answer CONNECT and start a voice data stream.
  void AddStreamCommands(const std::string& prefix);
  // "<prefix>VTS": the result comes when the tones have been played.
  void AddToneCommand(const std::string& prefix);
  // "<prefix>VLS", in voice mode only: "?" tells the device, "=?" answers devices, "=N" selects device N
  // of 0 to lastDevice.
  void AddLineSelect(const std::string& prefix, Outcome devices, int lastDevice, DeviceSelect select);
  // "<prefix>VSM": "?" tells the method and the rate, followed by silenceValues where the command set
  // has them; "=?" answers methods, "=" selects a format.
  void AddCompression(const std::string& prefix, std::string silenceValues, Outcome methods,
                      MethodSelect select);

  // Voice commands answer ERROR outside voice mode.
  static Outcome VoiceOnly(const ModemState& state, Outcome outcome);
  static std::string ListText(std::initializer_list<int> values);

  Identity identity_;
  CommandSet commands_;
  SettingTable settings_;

 private:
  // A command that tells ("?"), lists ("=?") and sets ("=") one selection; as an action it is an ERROR.
  struct Selection {
    std::function<Outcome(const ModemState&)> query;
    std::function<Outcome(const ModemState&)> test;
    std::function<Outcome(std::string_view value, ModemState&)> set;
  };
  void AddSelection(const std::string& name, ParamKind kind, Selection selection);
};

}  // namespace modemsim
