/*
 * Runs the simulated modem: one thread moves bytes between the pseudo-terminal and the modem and
 * lets the script act on it. Each pass of Run ticks the modem, advances the script, writes what
 * both produced and then sleeps in poll until input, room for output, a signal or the next
 * deadline. Script steps come back through the LineControl methods, which mostly forward to the
 * modem. HangUp and End only mark the line as closing; Run completes them once the host has read
 * the remaining output or the time limit has passed.
 */
#include "tools/modemsim/Simulator.h"
#include "modem/voice/VoiceFiles.h"

#include "tools/modemsim/Is101Dialect.h"
#include "tools/modemsim/UsRoboticsDialect.h"
#include "tools/modemsim/V253Dialect.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace modemsim {

namespace {

// The longest a closing line waits for a host that does not read.
constexpr Milliseconds kDrainLimit{1000};
constexpr Milliseconds kDrainPoll{10};
constexpr Milliseconds kSettleTime{20};

TrafficLog OpenLog(const std::string& path) {
  if (path.empty()) return TrafficLog();
  try {
    return TrafficLog(path);
  } catch (const std::system_error& error) {
    // Recast as a UsageError, so that a log that cannot be opened counts as a bad command line;
    // LoadScript and the link below do the same.
    throw UsageError(error.what());
  }
}

std::unique_ptr<Dialect> MakeDialect(const Options& options) {
  std::unique_ptr<Dialect> dialect;
  if (options.type == DialectType::UsRobotics) {
    dialect = std::make_unique<UsRoboticsDialect>();
  } else if (options.type == DialectType::V253) {
    dialect = std::make_unique<V253Dialect>();
  } else {
    dialect = std::make_unique<Is101Dialect>();
  }
  for (const auto& [key, text] : options.idents) {
    // The keys are checked here because only the dialect knows which answers it has.
    if (!dialect->Ident().Override(key, text))
      throw UsageError("--ident: no identification answer \"" + key + "\" (I0 to I9, GMI, GMM, GMR, GCAP)");
  }
  return dialect;
}

RecordSource MakeSource(const Options& options) {
  if (options.recordData.empty()) return RecordSource::Tone(options.toneHz);
  std::ifstream file(options.recordData, std::ios::binary);
  std::ostringstream data;
  data << file.rdbuf();
  // An empty file must be refused: RecordSource takes empty data to mean that it should generate
  // sound.
  if (!file || data.str().empty()) throw UsageError("cannot read record data from " + options.recordData);
  return RecordSource::FromData(data.str());
}

std::optional<Script> LoadScript(const std::string& path) {
  if (path.empty()) return std::nullopt;
  try {
    return Script::Load(path);
  } catch (const ScriptError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace

Simulator::Simulator(const Options& options)
    : log_(OpenLog(options.log)), modem_(MakeDialect(options), MakeSource(options), log_, options.unpaced) {
  if (!options.capture.empty()) modem_.CaptureTo(options.capture);
  if (std::optional<Script> script = LoadScript(options.script)) {
    runner_.emplace(std::move(*script), static_cast<LineControl&>(*this), log_);
    // Set only when there is a script, since the callback uses runner_ without checking it.
    modem_.OnCommandLine([this](const std::string& line) { runner_->CommandReceived(line); });
  }
  if (!options.link.empty()) {
    try {
      link_.emplace(options.link, pty_.DeviceName());
    } catch (const std::system_error& error) {
      throw UsageError(error.what());
    }
  }
}

int Simulator::Run() {
  // A host learns the device only from this line.
  if (std::printf("%s\n", pty_.DeviceName().c_str()) < 0 || std::fflush(stdout) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot write the device to standard output");
  while (true) {
    const TimePoint now = Clock::now();
    // The modem and the script act before WriteOutput, so their output leaves in the same pass and
    // poll waits for POLLOUT only when the terminal refused some of it.
    modem_.Tick(now);
    if (runner_) {
      runner_->Advance(now);
      if (!runner_->Failure().empty()) {
        std::fprintf(stderr, "modemsim: %s\n", runner_->Failure().c_str());
        return 1;
      }
    }
    WriteOutput();
    if (closing_ != Closing::No && Drained(now)) {
      // End leaves the program. A hang-up closes the terminal, and the cleared state lets the
      // runner see that its step is done.
      if (closing_ == Closing::End) return 0;
      closing_ = Closing::No;
      log_.Note("hangup");
      pty_.Close();
      if (link_) link_->Remove();
      continue;  // the script goes on past its hangup step
    }
    // With the line closed, only script steps that remain give a reason to go on. While it is
    // open, a script that has run out does not stop the simulator.
    if (!pty_.IsOpen() && (!runner_ || runner_->Finished())) return 0;

    pollfd fds[2] = {{signals_.ReadFd(), POLLIN, 0}, {pty_.Master(), 0, 0}};
    if (modem_.WantsInput()) fds[1].events |= POLLIN;
    if (!modem_.Output().empty()) fds[1].events |= POLLOUT;
    // After a hang-up only the signal pipe is polled, so waits in the script can still be
    // interrupted.
    const nfds_t count = pty_.IsOpen() ? 2 : 1;
    if (::poll(fds, count, PollTimeout(now)) < 0) {
      // A stop signal interrupts poll, but its byte is in the pipe and the next pass finds it.
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (fds[0].revents != 0) {
      log_.Note("stopped by a signal");
      return 0;
    }
    // The simulator holds the slave open itself, so the master never hangs up while it is open.
    if (count == 2 && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      throw std::system_error(EIO, std::generic_category(), "pseudo-terminal failed");
    }
    if (count == 2 && (fds[1].revents & POLLIN) != 0) ReadInput();
  }
}

void Simulator::ReadInput() {
  char buffer[4096];
  // Checked again after each block, since the modem may stop wanting input; what is left waits in
  // the terminal until it does.
  while (modem_.WantsInput()) {
    const ssize_t got = ::read(pty_.Master(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    const std::string_view bytes(buffer, static_cast<size_t>(got));
    // Logged before the modem sees the bytes, so its notes about them follow them in the log.
    log_.Received(bytes);
    modem_.Receive(bytes, Clock::now());
  }
}

void Simulator::WriteOutput() {
  while (pty_.IsOpen() && !modem_.Output().empty()) {
    const std::string& output = modem_.Output();
    const ssize_t written = ::write(pty_.Master(), output.data(), output.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the host is not reading: POLLOUT tells when to go on
    // A write may take only part of the output; the rest stays with the modem for the next turn.
    modem_.Consumed(static_cast<size_t>(written));
    lastWrite_ = Clock::now();
  }
}

// True at once when the terminal is closed, so an end step after a hang-up does not wait. Past the
// deadline it is true even with bytes unread, or a host that never reads would keep the simulator
// alive.
bool Simulator::Drained(TimePoint now) const {
  // Bytes written to the master reach the slave's queue a moment later, so a queue that looks empty
  // right after a write proves nothing.
  const bool settled = now - lastWrite_ >= kSettleTime;
  return !pty_.IsOpen() || (modem_.Output().empty() && settled && pty_.UnreadBySlave() == 0) ||
         now >= closingDeadline_;
}

int Simulator::PollTimeout(TimePoint now) const {
  // Whether the host has read everything shows only by looking again.
  if (closing_ != Closing::No) return static_cast<int>(kDrainPoll.count());
  std::optional<TimePoint> next = modem_.NextDeadline();
  if (runner_ && runner_->NextDeadline())
    next = next ? std::min(*next, *runner_->NextDeadline()) : runner_->NextDeadline();
  if (!next) return -1;
  // Rounded up: with 0.4 ms left, a timeout of 0 would make the loop spin until the deadline,
  // while 1 ms sleeps past it. A deadline already behind gives 0, and -1 above waits without
  // limit.
  return static_cast<int>(std::max<int64_t>(std::chrono::ceil<Milliseconds>(*next - now).count(), 0));
}

void Simulator::Ring() { modem_.Ring(); }

void Simulator::CallerId(const std::vector<std::pair<std::string, std::string>>& fields) {
  modem_.CallerId(fields);
}

void Simulator::CallerIdData(std::string_view hex) { modem_.CallerIdData(hex); }

void Simulator::Interject(std::string text) { modem_.Interject(std::move(text)); }

void Simulator::SendDleCode(char code) { modem_.SendDleCode(code); }

void Simulator::SendResultLine(std::string_view text) { modem_.SendResultLine(text); }

void Simulator::SetDialOutcome(std::string outcome) { modem_.SetDialOutcome(std::move(outcome)); }

void Simulator::SetDialDelay(Milliseconds delay) { modem_.SetDialDelay(delay); }

void Simulator::SetCallerVoice(const std::string& wavFile) {
  try {
    // 8000 Hz is the rate RecordSource expects. When reading fails the modem is not called, so it
    // keeps the voice it had and the script goes on with just a note in the log.
    modem_.SetCallerVoice(modem::voice::Resample(modem::voice::ReadWavFile(wavFile), 8000).Samples);
  } catch (const std::exception& error) {
    log_.Note(std::string("voice: ") + error.what());
  }
}

void Simulator::HangUp() {
  // A repeated call must neither extend the deadline nor turn a pending End back into a hang-up.
  if (closing_ != Closing::No) return;
  closing_ = Closing::HangUp;
  closingDeadline_ = Clock::now() + kDrainLimit;
}

void Simulator::End() {
  // Replaces a hang-up still under way and starts the time limit again.
  closing_ = Closing::End;
  closingDeadline_ = Clock::now() + kDrainLimit;
}

}  // namespace modemsim
