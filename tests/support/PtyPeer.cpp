/*
 * Plays a queue of steps against the master side of a pseudo-terminal on a thread of its own. The
 * test thread adds steps and waits on changed_; Run takes them one by one and reads the line
 * between and during them. One mutex guards the queue, the received bytes and the failure text,
 * and ReadAvailable and Fail lock it themselves, so they must be called without it.
 */
#include "tests/support/PtyPeer.h"

#include <poll.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Keeps failure texts readable: a carriage return shows as \x0D, while codes 32 to 126 stay as
// they are.
std::string Printable(const std::string& Bytes) {
  std::string out;
  for (const char c : Bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
      out.push_back(c);
    else
      out += "\\x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 15];
  }
  return out;
}

}  // namespace

TPtyPeer::TPtyPeer() {
  thread_ = std::jthread([this](std::stop_token Stop) { Run(Stop); });
}

TPtyPeer::~TPtyPeer() {
  // The step loops check the stop request, so a long Expect or a blocked Send ends early and the
  // join does not wait for its limit.
  thread_.request_stop();
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TPtyPeer::AddStep(TStep Step) {
  {
    std::lock_guard lock(lock_);
    steps_.push_back(std::move(Step));
  }
  changed_.notify_all();
}

void TPtyPeer::Expect(std::string Bytes, std::chrono::milliseconds Limit) {
  AddStep({TStep::TKind::Expect, std::move(Bytes), Limit});
}

void TPtyPeer::Send(std::string Bytes) { AddStep({TStep::TKind::Send, std::move(Bytes)}); }

void TPtyPeer::Answer(std::string Expected, std::string Reply) {
  Expect(std::move(Expected));
  Send(std::move(Reply));
}

void TPtyPeer::HangUp() { AddStep({TStep::TKind::HangUp, {}}); }

void TPtyPeer::SetReading(bool Reading) { reading_.store(Reading); }

bool TPtyPeer::Finished(std::chrono::milliseconds Limit) {
  std::unique_lock lock(lock_);
  // An empty queue is not enough: the step being run has already left it, and running_ accounts
  // for that one. A failure also gives true, so the caller has to look at Failure as well.
  return changed_.wait_for(lock, Limit,
                           [this] { return !failure_.empty() || (steps_.empty() && running_ == 0); });
}

bool TPtyPeer::WaitReceived(size_t Count, std::chrono::milliseconds Limit) {
  std::unique_lock lock(lock_);
  return changed_.wait_for(lock, Limit, [&] { return received_.size() >= Count; });
}

std::string TPtyPeer::Failure() const {
  std::lock_guard lock(lock_);
  return failure_;
}

std::string TPtyPeer::Received() const {
  std::lock_guard lock(lock_);
  return received_;
}

void TPtyPeer::Fail(std::string Why) {
  std::lock_guard lock(lock_);
  // Keeps the first failure, since later ones may only follow from it.
  if (failure_.empty()) failure_ = std::move(Why);
  steps_.clear();
}

// Reads what the engine has sent, waiting up to TimeoutMs for the first byte.
void TPtyPeer::ReadAvailable(int TimeoutMs) {
  if (pty_.Master() < 0 || !reading_.load()) {
    // Sleeps for the time poll would have taken, so callers that loop on this do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(TimeoutMs));
    return;
  }
  pollfd fd{pty_.Master(), POLLIN, 0};
  if (::poll(&fd, 1, TimeoutMs) <= 0) return;
  if (!(fd.revents & POLLIN)) {
    // No reader on the slave side yet (POLLHUP): nothing to read, do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(TimeoutMs));
    return;
  }
  char buffer[4096];
  const ssize_t n = ::read(pty_.Master(), buffer, sizeof buffer);
  if (n <= 0) return;
  {
    std::lock_guard lock(lock_);
    received_.append(buffer, static_cast<size_t>(n));
    // The same bytes go to both: received_ keeps the full history, unread_ shrinks as Expect steps
    // consume it.
    unread_.append(buffer, static_cast<size_t>(n));
  }
  changed_.notify_all();
}

void TPtyPeer::Run(std::stop_token Stop) {
  while (!Stop.stop_requested()) {
    TStep step;
    {
      std::unique_lock lock(lock_);
      if (steps_.empty()) {
        // ReadAvailable takes the same non-recursive mutex, so it has to be free here. Reading
        // while idle keeps the line drained between steps.
        lock.unlock();
        ReadAvailable(5);
        continue;
      }
      step = std::move(steps_.front());
      steps_.pop_front();
      ++running_;
    }
    switch (step.Kind) {
      case TStep::TKind::Expect: {
        const auto deadline = std::chrono::steady_clock::now() + step.Limit;
        for (;;) {
          {
            std::lock_guard lock(lock_);
            // Tested before the deadline, so bytes that came in earlier count even when no time is
            // left.
            if (unread_.size() >= step.Bytes.size()) break;
          }
          if (Stop.stop_requested() || std::chrono::steady_clock::now() >= deadline) break;
          ReadAvailable(5);
        }
        std::string got;
        {
          std::lock_guard lock(lock_);
          // Takes at most what was expected and leaves the rest: from "ATATH0", an Expect of "AT"
          // leaves "ATH0" for the next. After a time-out the piece is shorter, so the comparison
          // fails.
          got = unread_.substr(0, step.Bytes.size());
          unread_.erase(0, got.size());
        }
        if (got != step.Bytes)
          Fail("expected \"" + Printable(step.Bytes) + "\", got \"" + Printable(got) + "\"");
        break;
      }
      case TStep::TKind::Send: {
        size_t done = 0;
        while (done < step.Bytes.size() && pty_.Master() >= 0 && !Stop.stop_requested()) {
          // The master is non-blocking, so a write may take only part of the bytes or none; done
          // marks where to go on.
          const ssize_t n = ::write(pty_.Master(), step.Bytes.data() + done, step.Bytes.size() - done);
          if (n > 0)
            done += static_cast<size_t>(n);
          else
            ReadAvailable(1);  // the engine's side is full: keep taking what it sends meanwhile
        }
        break;
      }
      case TStep::TKind::HangUp:
        pty_.CloseMaster();
        break;
    }
    {
      std::lock_guard lock(lock_);
      // Counted down only after the step's effect or failure is recorded, so Finished cannot
      // report too early.
      --running_;
    }
    changed_.notify_all();
  }
}

}  // namespace testsupport
