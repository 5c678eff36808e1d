#pragma once
// The private state of TCustomCommPort, out of the installed CommPort.h; the voice modem's inline byte
// path (modem/engine/InlineDataPath.h) reads the bytes taken before from it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "modem/support/CommPort.h"
#include "platform/serial/SerialDevice.h"
#include "platform/serial/WakeEvent.h"

namespace modem {

struct TCustomCommPort::TPrivate {
  serial::SerialDevice Device;
  std::string LastOpenError;
  ///@{
  /// Each event wakes one worker; Close sets it after asking that worker to stop.
  serial::WakeEvent WakeUp;       ///< the send worker's: WriteBuffer has put bytes in
  serial::WakeEvent ReceiveWake;  ///< the receive worker's: ReadBuffer has made room
  serial::WakeEvent LineWake;     ///< the line-event worker's: no more line events wanted
  std::jthread LineEventWorker;
  std::jthread ReceiveWorker;
  std::jthread SendWorker;
  ///@}

  std::mutex SendLock;
  std::unique_ptr<uint8_t[]> SendBuffer;
  int32_t SendSize = 4096;
  uint32_t SendCount = 0;
  bool SendIdle = false;  ///< the send worker waits for the wake-up event

  ///@{
  /// The waiting bytes are ReceiveCount bytes from ReceiveStart: a read moves the offset instead of
  /// the bytes, and the receive worker moves them to the front only when it needs the room at the end.
  std::mutex ReceiveLock;
  std::unique_ptr<uint8_t[]> ReceiveBuffer;
  int32_t ReceiveSize = 4096;
  uint32_t ReceiveStart = 0;
  std::atomic<uint32_t> ReceiveCount = 0;  ///< written under the lock, read without it by InputPending
  bool ReceivePaused = false;              ///< the receive worker waits for room
  ///@}

  ///@{
  /// Bytes a read took from the receive buffer and has not handed out yet: Taken[TakenNext] up to
  /// Taken[TakenEnd]. Only the port's own thread touches them, so they need no lock.
  std::array<uint8_t, kTakeSize> Taken{};
  uint32_t TakenNext = 0;
  uint32_t TakenEnd = 0;
  ///@}

  std::atomic<bool> LineErrorReported = false;
  std::atomic<uint8_t> LineBits = 0;

  ///@{
  /// The owning thread's wait (WaitForLine): while it waits, a worker that changes what it waits for
  /// (input came, room was made, the lines changed, the line went) sets the event.
  serial::WakeEvent Attention;
  std::atomic<bool> AttentionWanted = false;
  /// Both sides pass it with a read-modify-write after their own step, so of the two the later one sees
  /// the other's step (a fence would do the same, but the thread sanitizer does not follow fences).
  std::atomic<uint32_t> AttentionOrder = 0;
  ///@}
};

}  // namespace modem
