#pragma once
// The simulated modem: takes the host's bytes, answers them in the manner of its command set, and
// plays out what the script makes the line do. It keeps no descriptors; the simulator moves its bytes.
//
// Modes: the command state (lines of AT commands), playing (+VTX/#VTX: voice data from the host until
// DLE ETX or the abort code, taken at the byte rate of the current compression unless unpaced, so the
// host's writes back up in the pseudo-terminal as they would on a modem's flow control) and recording
// (+VRX/#VRX: paced voice data to the host until its stop sequence). While a result waits for its time (tones
// being played, a dial), the bytes that follow stay unread, as a real modem leaves them in its buffer.
//
// Single-threaded: everything is called from the simulator's poll loop.
#include "modem/voice/VoiceRecorder.h"
#include "tools/modemsim/Clock.h"
#include "tools/modemsim/CommandLineReader.h"
#include "tools/modemsim/CommandParser.h"
#include "tools/modemsim/Dialect.h"
#include "tools/modemsim/DleFraming.h"
#include "tools/modemsim/ModemState.h"
#include "tools/modemsim/RecordSource.h"
#include "tools/modemsim/TrafficLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modemsim {

class Modem {
 public:
  using CallerIdFields = std::vector<std::pair<std::string, std::string>>;

  Modem(std::unique_ptr<Dialect> dialect, RecordSource source, TrafficLog& log, bool unpaced = false);
  Modem(const Modem&) = delete;
  Modem& operator=(const Modem&) = delete;

  void Receive(std::string_view bytes, TimePoint now);
  // Whether the modem takes more bytes now; false while it still holds unread ones (a result that waits,
  // voice data beyond its byte rate). The simulator then leaves them in the pseudo-terminal.
  bool WantsInput() const { return input_.empty(); }
  // Does what is due by now: a delayed result, recorded data.
  void Tick(TimePoint now);
  std::optional<TimePoint> NextDeadline() const;

  // What the modem has to send; the caller removes what it wrote.
  const std::string& Output() const { return output_; }
  void Consumed(size_t count) { output_.erase(0, count); }

  // What the line does, as the script tells it.
  void Ring();
  void CallerId(const CallerIdFields& fields);
  void CallerIdData(std::string_view hex);
  // The next command line answers this line first (a ring that comes while the host initialises).
  void Interject(std::string text) { interjection_ = std::move(text); }
  void SendDleCode(char code);
  void SendResultLine(std::string_view text);
  // Empty: the default outcome; kSilentDial: no answer at all.
  void SetDialOutcome(std::string outcome) { dialOutcome_ = std::move(outcome); }
  void SetDialDelay(Milliseconds delay) { dialDelay_ = delay; }
  void SetCallerVoice(std::vector<int16_t> samples) { source_.SetVoice(std::move(samples)); }
  // Decodes everything the host plays into a WAV file (16-bit mono, 8000 Hz), complete at every moment.
  void CaptureTo(std::string wavFile) { captureFile_ = std::move(wavFile); }

  // Hears every command line the host sends, as it came ("ATDT123").
  void OnCommandLine(std::function<void(const std::string&)> listener) {
    commandListener_ = std::move(listener);
  }

 private:
  enum class Mode { Command, Playing, Recording };
  struct PendingResult {
    TimePoint due;
    std::string text;
  };

  static constexpr Milliseconds kRecordTick{20};
  // Recorded data waits while this much output is still unsent: the line is not faster than the host.
  static constexpr size_t kRecordBacklog = 512;
  // Played data the modem buffers ahead of the line, in milliseconds of sound.
  static constexpr int64_t kPlayBufferMs = 250;

  void Process(TimePoint now);
  void CommandByte(char byte, TimePoint now);
  void PlayByte(char byte);
  // Whether the line has taken the played bytes so far by now; the time when it takes the next one.
  bool MayPlay(TimePoint now) const;
  TimePoint NextPlayTime() const;
  void RecordByte(char byte);
  void ExecuteLine(const std::string& line, TimePoint now);
  void Finish(std::string result, int delayMs, TimePoint now);
  std::string AnswerCall();
  void Dial(const std::string& number, TimePoint now);
  void StartPlaying(TimePoint now);
  void EndPlaying(char code);
  void Capture();
  void StartRecording(TimePoint now);
  void BackToCommands();
  void SendResult(std::string_view text);

  std::unique_ptr<Dialect> dialect_;
  RecordSource source_;
  TrafficLog& log_;
  CommandParser parser_;
  ModemState state_;
  CommandLineReader reader_;
  DleDecoder decoder_;
  Mode mode_ = Mode::Command;
  std::string input_;
  std::string output_;
  std::optional<PendingResult> pending_;
  std::optional<RecordPacer> recordPacer_;
  std::string captureFile_;
  std::string interjection_;  // a line the next command line answers first
  std::unique_ptr<modem::voice::TVoiceRecorder> capture_;
  std::vector<uint8_t> played_;
  TimePoint nextRecordTick_;
  uint64_t playedBytes_ = 0;
  const bool unpaced_;
  TimePoint playStart_;
  int64_t playTaken_ = 0;
  bool recordDle_ = false;  // the last byte from the host while recording was a DLE  // bytes from the host
                            // since playing started, DLE sequences included
  std::string dialOutcome_;
  Milliseconds dialDelay_{100};
  std::function<void(const std::string&)> commandListener_;
};

}  // namespace modemsim
