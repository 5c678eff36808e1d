/*
 * Plays the modem on one thread that polls the master side, cuts the input into command lines and
 * writes back replies and floods. A line puts its reply into reply_ and may start a flood;
 * SendPending then empties reply_ before it sends any flood. Rules, queues and records are shared
 * with the calling threads under lock_, while deaf_ and flooded_ are atomics.
 */
#include "tests/support/RogueModem.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace testsupport {
namespace {

// How long the loop waits when there is nothing to send, so that a changed rule is seen soon.
constexpr int kIdlePollMs = 2;

}  // namespace

TRogueModem::TRogueModem() {
  // Started in the body, when every member that Run uses has been built.
  thread_ = std::jthread([this](std::stop_token Stop) { Run(Stop); });
}

TRogueModem::~TRogueModem() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void TRogueModem::When(std::string Command, std::string Reply, std::string Flood, uint64_t FloodBytes,
                       std::string Ending) {
  std::lock_guard lock(lock_);
  rules_.insert(rules_.begin(),
                {std::move(Command), std::move(Reply), std::move(Flood), FloodBytes, std::move(Ending)});
}

void TRogueModem::SetDefaultReply(std::string Reply) {
  std::lock_guard lock(lock_);
  defaultReply_ = std::move(Reply);
}

void TRogueModem::Flood(std::string Unit) {
  std::lock_guard lock(lock_);
  flood_ = std::move(Unit);
  floodOffset_ = 0;
  // Zero means no limit. It also drops the count of a rule's flood, so a flood ended by Calm never
  // sends its Ending.
  floodLeft_ = 0;
}

void TRogueModem::Calm() { Flood({}); }

void TRogueModem::SetDeaf(bool Deaf) { deaf_.store(Deaf); }

std::string TRogueModem::Received() const {
  std::lock_guard lock(lock_);
  return received_;
}

std::vector<std::string> TRogueModem::Commands() const {
  std::lock_guard lock(lock_);
  return commands_;
}

// Under the lock.
void TRogueModem::Answer(const std::string& Line) {
  commands_.push_back(Line);
  if (!flood_.empty()) return;  // a flooding modem answers nothing more
  const auto rule =
      std::find_if(rules_.begin(), rules_.end(), [&](const TRule& R) { return Line.starts_with(R.Command); });
  if (rule == rules_.end()) {
    reply_ += defaultReply_;
    return;
  }
  reply_ += rule->Reply;
  if (!rule->Flood.empty()) {
    flood_ = rule->Flood;
    floodOffset_ = 0;
    floodLeft_ = rule->FloodBytes;
    floodEnding_ = rule->Ending;
  }
}

void TRogueModem::TakeInput() {
  char buffer[4096];
  const ssize_t n = ::read(pty_.Master(), buffer, sizeof buffer);
  if (n <= 0) return;
  std::lock_guard lock(lock_);
  received_.append(buffer, static_cast<size_t>(n));
  for (ssize_t i = 0; i < n; ++i) {
    const char c = buffer[i];
    if (c == '\r') {
      // line_ lives on between reads, so "AT" and then "H\r" make one command, ATH. Empty lines
      // are no commands.
      if (!line_.empty()) Answer(line_);
      line_.clear();
    } else if (c != '\n') {
      line_.push_back(c);
    }
  }
}

bool TRogueModem::SendPending() {
  std::lock_guard lock(lock_);
  if (!reply_.empty()) {
    const ssize_t n = ::write(pty_.Master(), reply_.data(), reply_.size());
    if (n <= 0) return false;
    // The line may take only part; the rest stays for the next round.
    reply_.erase(0, static_cast<size_t>(n));
    return true;
  }
  if (flood_.empty()) return false;
  // Several units at a time, so that a flood of short units fills the line quickly.
  std::string burst = flood_.substr(floodOffset_);
  while (burst.size() < 4096) burst += flood_;
  if (floodLeft_ != 0) burst.resize(static_cast<size_t>(std::min<uint64_t>(burst.size(), floodLeft_)));
  const ssize_t n = ::write(pty_.Master(), burst.data(), burst.size());
  if (n <= 0) return false;
  const auto sent = static_cast<uint64_t>(n);
  flooded_ += sent;
  // Remembers where in the unit the line stopped taking bytes, so the pattern goes on unbroken:
  // with a unit of 800, a burst is 4800 bytes, and if 4095 go out the next starts at byte 95.
  floodOffset_ = (floodOffset_ + static_cast<size_t>(n)) % flood_.size();
  // A count that reaches 0 must end the flood at once, since 0 would otherwise read as for ever.
  if (floodLeft_ != 0 && (floodLeft_ -= sent) == 0) {
    flood_.clear();
    reply_ += floodEnding_;
  }
  return true;
}

void TRogueModem::Run(std::stop_token Stop) {
  while (!Stop.stop_requested()) {
    const bool deaf = deaf_.load();
    bool pending = false;
    {
      std::lock_guard lock(lock_);
      pending = !deaf && (!reply_.empty() || !flood_.empty());
    }
    // POLLOUT is asked for only with something to send; a writable line would otherwise end each
    // poll at once and keep the loop spinning.
    pollfd fd{pty_.Master(), static_cast<short>((deaf ? 0 : POLLIN) | (pending ? POLLOUT : 0)), 0};
    if (::poll(&fd, 1, kIdlePollMs) <= 0) continue;
    if (fd.revents & POLLIN) TakeInput();
    if ((fd.revents & POLLOUT) && pending) SendPending();
    // poll reports a hang-up unasked and without waiting, so this pause keeps the loop from
    // spinning while nobody has the slave open.
    if ((fd.revents & (POLLHUP | POLLERR)) && !(fd.revents & POLLIN))
      std::this_thread::sleep_for(std::chrono::milliseconds(kIdlePollMs));
  }
}

}  // namespace testsupport
