#pragma once
// TPtyPeer: a scripted modem on the master side of a real pseudo-terminal. The engine opens the slave
// side (DeviceName) through its port; the peer runs a script of steps on its own thread:
//   peer.Expect("AT\r");                 // the next bytes from the engine must be exactly these
//   peer.Send("\r\nOK\r\n");             // bytes to the engine
//   peer.Answer("ATH0\r", "\r\nOK\r\n"); // both
// Steps run in the order they were added, also when they are added while earlier ones run. Every byte
// the engine sends is kept (Received), whether a step expected it or not. A mismatch or an Expect that
// is not met within its limit is recorded (Failure) and ends the script.
//
// Threads: the peer's own thread reads and writes the master side; every public operation may be
// called from any one test thread at a time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"

namespace testsupport {

class TPtyPeer {
 public:
  TPtyPeer();
  ~TPtyPeer();
  TPtyPeer(const TPtyPeer&) = delete;
  TPtyPeer& operator=(const TPtyPeer&) = delete;

  // The slave side, to be opened by the engine's port.
  const std::string& DeviceName() const { return pty_.DeviceName(); }

  void Expect(std::string Bytes, std::chrono::milliseconds Limit = std::chrono::seconds(5));
  void Send(std::string Bytes);
  void Answer(std::string Expected, std::string Reply);
  // Closes the master side: the engine's port sees the line go away.
  void HangUp();
  // While not reading, the peer takes nothing from the line, so the engine's output backs up.
  void SetReading(bool Reading);

  // Waits until every step added so far has run, or the script failed; false when Limit passed first.
  bool Finished(std::chrono::milliseconds Limit = std::chrono::seconds(5));
  // Waits until the engine has sent at least Count bytes in all.
  bool WaitReceived(size_t Count, std::chrono::milliseconds Limit = std::chrono::seconds(5));
  // Empty while every expectation held.
  std::string Failure() const;
  std::string Received() const;

 private:
  struct TStep {
    enum class TKind { Expect, Send, HangUp } Kind;
    std::string Bytes;
    std::chrono::milliseconds Limit{};
  };

  void Run(std::stop_token Stop);
  void ReadAvailable(int TimeoutMs);
  void Fail(std::string Why);
  void AddStep(TStep Step);

  const std::shared_ptr<const TLockFolder> lockFolder_ = TLockFolder::Shared();
  // Its slave stays open: the line is up before the port opens.
  serial::PseudoTerminal pty_{{.raw = true, .nonBlocking = true}};

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<TStep> steps_;
  size_t running_ = 0;  // steps taken from the queue and not yet finished
  std::string received_;
  std::string unread_;  // received and not yet matched by an Expect
  std::string failure_;
  std::atomic<bool> reading_{true};
  std::jthread thread_;
};

}  // namespace testsupport
