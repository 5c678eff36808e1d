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
  serial::SerialDevice device;
  std::string lastOpenError;
  ///@{
  /// Each event wakes one worker; Close sets it after asking that worker to stop.
  serial::WakeEvent wakeUp;       ///< the send worker's: WriteBuffer has put bytes in
  serial::WakeEvent receiveWake;  ///< the receive worker's: ReadBuffer has made room
  serial::WakeEvent lineWake;     ///< the line-event worker's: no more line events wanted
  std::jthread lineEventWorker;
  std::jthread receiveWorker;
  std::jthread sendWorker;
  ///@}

  std::mutex sendLock;
  std::unique_ptr<uint8_t[]> sendBuffer;
  int32_t sendSize = 4096;
  uint32_t sendCount = 0;
  bool sendIdle = false;  ///< the send worker waits for the wake-up event

  ///@{
  /// The waiting bytes are receiveCount bytes from receiveStart: a read moves the offset instead of
  /// the bytes, and the receive worker moves them to the front only when it needs the room at the end.
  std::mutex receiveLock;
  std::unique_ptr<uint8_t[]> receiveBuffer;
  int32_t receiveSize = 4096;
  uint32_t receiveStart = 0;
  std::atomic<uint32_t> receiveCount = 0;  ///< written under the lock, read without it by InputPending
  bool receivePaused = false;              ///< the receive worker waits for room
  ///@}

  ///@{
  /// Bytes a read took from the receive buffer and has not handed out yet: taken[takenNext] up to
  /// taken[takenEnd]. Only the port's own thread touches them, so they need no lock.
  std::array<uint8_t, kTakeSize> taken{};
  uint32_t takenNext = 0;
  uint32_t takenEnd = 0;
  ///@}

  std::atomic<bool> lineErrorReported = false;
  std::atomic<uint8_t> lineBits = 0;

  ///@{
  /// The owning thread's wait (WaitForLine): while it waits, a worker that changes what it waits for
  /// (input came, room was made, the lines changed, the line went) sets the event.
  serial::WakeEvent attention;
  std::atomic<bool> attentionWanted = false;
  /// Both sides pass it with a read-modify-write after their own step, so of the two the later one sees
  /// the other's step (a fence would do the same, but the thread sanitizer does not follow fences).
  std::atomic<uint32_t> attentionOrder = 0;
  ///@}
};

}  // namespace modem
