/*
 * Runs the modem as a state machine between two byte buffers: Receive appends host bytes to
 * input_, Process hands them one at a time to the handler of the current mode, and replies gather
 * in output_ until the caller takes them. A command line can switch to playing or recording, and
 * both come back through BackToCommands. Time enters only as the now argument, so Tick has to be
 * called when NextDeadline says, or delayed results, paced playing and recorded data stand still.
 */
#include "tools/modemsim/Modem.h"
#include "platform/rtl/EscapedText.h"

#include "tools/modemsim/ResultText.h"

#include <algorithm>

namespace modemsim {

namespace {

std::string CodeName(char code) {
  if (code == ETX) return "ETX";
  if (code == CAN) return "CAN";
  return rtl::EscapedText(std::string(1, code));
}

}  // namespace

// dialect_ is declared before state_ and so already exists when its defaults are read here. The
// parser's callback holds this, which copying would leave pointing at the wrong object.
Modem::Modem(std::unique_ptr<Dialect> dialect, RecordSource source, TrafficLog& log, bool unpaced)
    : dialect_(std::move(dialect)),
      source_(std::move(source)),
      log_(log),
      parser_([this](std::string_view name) { return dialect_->Commands().KindOf(name); }),
      state_(dialect_->Defaults()),
      unpaced_(unpaced) {}

void Modem::Receive(std::string_view bytes, TimePoint now) {
  input_ += bytes;
  Process(now);
}

void Modem::Tick(TimePoint now) {
  if (pending_ && now >= pending_->due) {
    SendResult(pending_->text);
    // Cleared before Process, which reads nothing while a result is pending.
    pending_.reset();
    Process(now);
  }
  if (mode_ == Mode::Playing && !input_.empty() && MayPlay(now)) Process(now);
  if (recordPacer_ && now >= nextRecordTick_) {
    if (output_.size() < kRecordBacklog) output_ += recordPacer_->TakeDue(now);
    // Moved on even when the backlog held data back, so NextDeadline does not keep naming a time
    // already past.
    nextRecordTick_ = now + kRecordTick;
  }
}

std::optional<TimePoint> Modem::NextDeadline() const {
  std::optional<TimePoint> next;
  if (pending_) next = pending_->due;
  if (recordPacer_) next = next ? std::min(*next, nextRecordTick_) : nextRecordTick_;
  if (mode_ == Mode::Playing && !input_.empty() && !unpaced_)
    next = next ? std::min(*next, NextPlayTime()) : NextPlayTime();
  return next;
}

// A ring reaches the modem only while its line is on hook: an answered call rings no more.
void Modem::Ring() {
  if (state_.offHook) {
    log_.Note("ring: not sent, the line is off hook");
    return;
  }
  SendResult("RING");
}

void Modem::CallerId(const CallerIdFields& fields) {
  if (!dialect_->ReportsCallerId(state_) || state_.offHook) return;
  for (const auto& [key, value] : fields) output_ += FormatInfo(key + " = " + value, state_);
}

void Modem::CallerIdData(std::string_view hex) {
  if (!dialect_->ReportsCallerId(state_) || state_.offHook) return;
  output_ += FormatInfo(hex, state_);
}

void Modem::SendDleCode(char code) {
  output_ += DLE;
  output_ += code;
}

void Modem::SendResultLine(std::string_view text) { SendResult(text); }

void Modem::Process(TimePoint now) {
  size_t used = 0;
  // Tested before each byte, because a command line in the middle of the buffer can leave a result
  // pending or change the mode for the bytes after it.
  while (used < input_.size() && !pending_) {
    if (mode_ == Mode::Playing && !MayPlay(now)) break;
    const char byte = input_[used++];
    switch (mode_) {
      case Mode::Command:
        CommandByte(byte, now);
        break;
      case Mode::Playing:
        PlayByte(byte);
        break;
      case Mode::Recording:
        RecordByte(byte);
        break;
    }
  }
  input_.erase(0, used);
}

void Modem::CommandByte(char byte, TimePoint now) {
  const CommandLineReader::Step step = reader_.Feed(byte, state_);
  output_ += step.echo;
  if (!step.line) return;
  if (step.tooLong) {
    log_.Note("error: a command line too long");
    SendResult("ERROR");
    return;
  }
  ExecuteLine(*step.line, now);
}

void Modem::ExecuteLine(const std::string& line, TimePoint now) {
  if (commandListener_) commandListener_(line);
  if (!interjection_.empty()) {
    SendResult(interjection_);
    interjection_.clear();
  }
  // Drops the two leading characters, the "AT" of "ATDT123"; substr needs the line to have at
  // least two.
  const ParsedLine parsed = parser_.Parse(std::string_view(line).substr(2));
  std::string result = "OK";
  int delayMs = 0;
  // Commands take effect from left to right, and a later failure undoes nothing: settings already
  // changed and information already queued remain.
  for (const AtCommand& command : parsed.commands) {
    const Outcome outcome = dialect_->Commands().Execute(command, state_);
    if (!outcome.ok) {
      log_.Note("error: " + rtl::EscapedText(line));
      SendResult("ERROR");
      return;
    }
    for (const std::string& info : outcome.info) output_ += FormatInfo(info, state_);
    // The last command run decides the final result, while delays add up: commands of 300 ms and
    // 200 ms hold it back for 500 ms.
    result = outcome.result.empty() ? "OK" : outcome.result;
    delayMs += outcome.delayMs;
    switch (outcome.action) {
      case LineAction::None:
        break;
      case LineAction::Reset:
        state_ = dialect_->Defaults();
        break;
      case LineAction::Answer:
        result = AnswerCall();
        break;
      // Dial, Play and Record take over the answer themselves, so the rest of the line is dropped.
      case LineAction::Dial:
        Dial(command.argument, now);
        return;
      case LineAction::Play:
        StartPlaying(now);
        return;
      case LineAction::Record:
        StartRecording(now);
        return;
    }
    if (outcome.endsLine) break;
  }
  // Reached only after the parsed commands have run, so their effects stand although the line
  // answers ERROR.
  if (parsed.malformed) {
    log_.Note("error: " + rtl::EscapedText(line));
    SendResult("ERROR");
    return;
  }
  Finish(result, delayMs, now);
}

void Modem::Finish(std::string result, int delayMs, TimePoint now) {
  if (delayMs > 0) {
    pending_ = PendingResult{now + Milliseconds(delayMs), std::move(result)};
  } else {
    SendResult(result);
  }
}

std::string Modem::AnswerCall() {
  if (!state_.InVoiceMode()) {
    log_.Note("answer: no data or fax call to answer");
    return "NO CARRIER";
  }
  state_.offHook = true;
  log_.Note("answer: off hook");
  return dialect_->VoiceCallResult();
}

void Modem::Dial(const std::string& number, TimePoint now) {
  const std::string answer = DialAnswer(dialOutcome_, *dialect_, state_);
  log_.Note("dial " + rtl::EscapedText(number) + ": " + answer);
  // The hook changes at once, although the result waits for dialDelay_.
  state_.offHook = !EndsOnHook(answer);
  // Nothing is left pending here, so the modem goes on reading the bytes that follow.
  if (answer == kSilentDial) return;
  pending_ = PendingResult{now + dialDelay_, answer};
}

void Modem::StartPlaying(TimePoint now) {
  SendResult("CONNECT");
  mode_ = Mode::Playing;
  decoder_.Reset();
  playedBytes_ = 0;
  playStart_ = now;
  playTaken_ = 0;
  // A recorder that is already open is kept, so a later playback continues in it.
  if (!captureFile_.empty() && !capture_) {
    try {
      capture_ = std::make_unique<modem::voice::TVoiceRecorder>(captureFile_, modem::voice::TFileKind::Wav,
                                                                dialect_->DataFormat(state_), 0);
    } catch (const std::exception& error) {
      log_.Note(std::string("capture: ") + error.what());
      // Without a file name, later playbacks do not try to open it again.
      captureFile_.clear();
    }
  }
  log_.Note("play start");
}

// The allowance is the buffer plus the time elapsed, in bytes: at 8000 bytes/s, 2000 are taken at
// once and 2800 by 100 ms. It runs from playStart_, so a host that paused can catch up.
bool Modem::MayPlay(TimePoint now) const {
  if (unpaced_) return true;
  const int64_t elapsedMs = std::chrono::duration_cast<Milliseconds>(now - playStart_).count();
  return playTaken_ < (kPlayBufferMs + elapsedMs) * dialect_->BytesPerSecond(state_) / 1000;
}

TimePoint Modem::NextPlayTime() const {
  const int64_t rate = std::max(dialect_->BytesPerSecond(state_), 1);
  // The last 1 makes up for the truncating division, so that MayPlay agrees at that time: with
  // 2000 taken at 8000 bytes/s, 2001 * 1000 / 8000 is 250, which gives 1 ms, when 2008 are
  // allowed.
  return playStart_ + Milliseconds((playTaken_ + 1) * 1000 / rate - kPlayBufferMs + 1);
}

void Modem::PlayByte(char byte) {
  // Counts bytes as sent, since pacing concerns the link: a doubled DLE adds two here but one to
  // playedBytes_.
  ++playTaken_;
  const DleDecoder::Item item = decoder_.Feed(byte);
  if (item.kind == DleDecoder::Item::Kind::Data) {
    playedBytes_ += static_cast<uint64_t>(item.count);
    if (capture_) {
      played_.insert(played_.end(), static_cast<size_t>(item.count), static_cast<uint8_t>(item.value));
      // Blocks keep the writes few; EndPlaying writes what is left.
      if (played_.size() >= 4096) Capture();
    }
  } else if (item.kind == DleDecoder::Item::Kind::Code) {
    if (item.value == ETX || dialect_->AbortsPlaying(item.value)) {
      EndPlaying(item.value);
    } else {
      log_.Note("play: DLE " + CodeName(item.value) + " ignored");
    }
  }
}

// Needs an open capture_. A failed write drops the recorder but not the playback, and the buffer
// is emptied either way.
void Modem::Capture() {
  try {
    capture_->Write(played_);
  } catch (const std::exception& error) {
    log_.Note(std::string("capture: ") + error.what());
    capture_.reset();
  }
  played_.clear();
}

void Modem::EndPlaying(char code) {
  if (capture_) Capture();
  const bool ended = code == ETX;
  log_.Note(std::string(ended ? "play end: " : "play abort: ") + std::to_string(playedBytes_) +
            " data bytes, " + (ended ? "ended" : "aborted") + " by DLE " + CodeName(code));
  BackToCommands();
  SendResult(dialect_->VoiceEndResult());
}

void Modem::StartRecording(TimePoint now) {
  SendResult("CONNECT");
  mode_ = Mode::Recording;
  recordDle_ = false;
  source_.Restart(dialect_->DataFormat(state_), state_.format.rate);
  recordPacer_.emplace(source_, dialect_->BytesPerSecond(state_), now);
  // Due immediately, so the next Tick already asks the pacer for data.
  nextRecordTick_ = now;
  log_.Note("record start: " + std::to_string(recordPacer_->BytesPerSecond()) + " bytes/s");
}

void Modem::RecordByte(char byte) {
  const bool afterDle = recordDle_;
  // A DLE right after a DLE completes a pair instead of starting one: in DLE DLE ETX, the ETX does
  // not count as following a DLE.
  recordDle_ = !afterDle && byte == DLE;
  if (!dialect_->StopsRecording(byte, afterDle)) {
    // A DLE may begin the stop sequence: it is noted with the byte after it.
    if (!recordDle_)
      log_.Note("record: " + rtl::EscapedText((afterDle ? std::string(1, DLE) : std::string()) + byte) +
                " ignored");
    return;
  }
  // Logged before BackToCommands, which destroys the pacer that holds the count.
  log_.Note("record stop: " + std::to_string(recordPacer_->DataBytes()) + " data bytes sent, stopped by " +
            rtl::EscapedText(std::string(1, byte)));
  // Ends the data stream ahead of the result, so the host can tell the result text from voice
  // data.
  output_ += DLE;
  output_ += ETX;
  BackToCommands();
  SendResult(dialect_->VoiceEndResult());
}

void Modem::BackToCommands() {
  mode_ = Mode::Command;
  recordPacer_.reset();
  reader_.Reset();
}

void Modem::SendResult(std::string_view text) { output_ += FormatResult(text, state_); }

}  // namespace modemsim
