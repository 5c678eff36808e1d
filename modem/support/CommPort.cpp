#include "modem/support/CommPort.h"
#include "modem/support/CommPortPrivate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace modem {

using classes::TClassInfo;
using classes::TComponent;
using classes::TOperation;
using classes::TPropInfo;
namespace props = classes::props;

namespace {

constexpr const char* kBufferSizeOutOfRange = "The %s buffer size %d is not 1 to %d";
constexpr const char* kPortNumberOutOfRange = "Serial port %d does not exist: port numbers start at 1";
constexpr const char* kWorkerNotStarted = "The port's worker threads could not be started: %s";
constexpr const char* kDevicePrefix = "/dev/ttyS";
constexpr int32_t kBaudUnit = 2400;

constexpr uint8_t kCts = 1, kDsr = 2, kRing = 4, kCarrier = 8;

uint8_t PackLines(const serial::ModemLines& lines) {
  return static_cast<uint8_t>((lines.cts ? kCts : 0) | (lines.dsr ? kDsr : 0) | (lines.ring ? kRing : 0) |
                              (lines.carrier ? kCarrier : 0));
}

// Asks a worker to end, wakes it and waits until it has.
void StopWorker(std::jthread& worker, serial::WakeEvent& wake) {
  if (!worker.joinable()) return;
  worker.request_stop();
  wake.Set();
  worker.join();
}

// Waits for Wake and clears it; a caller that finds nothing to do then looks again.
void AwaitWake(serial::WakeEvent& wake) {
  wake.Wait(-1);
  wake.Reset();
}

}  // namespace

const TClassInfo& TCustomCommPort::StaticClassInfo() {
  static const TClassInfo info{.Name = "TCustomCommPort", .Parent = &TComponent::StaticClassInfo()};
  return info;
}

TCustomCommPort::TCustomCommPort(TComponent* AOwner) : TComponent(AOwner), d_(std::make_unique<TPrivate>()) {}

TCustomCommPort::~TCustomCommPort() { Close(); }

bool TCustomCommPort::IsOpen() const { return d_->device.IsOpen(); }

bool TCustomCommPort::LineGone() const { return d_->lineErrorReported.load(); }

bool TCustomCommPort::InputPending() const {
  return d_->takenNext != d_->takenEnd || d_->receiveCount.load(std::memory_order_relaxed) > 0 || LineGone();
}

uint32_t TCustomCommPort::ReadBuffer(void* Buffer, uint32_t Count) {
  if (Count == 1 && TakeOne(Buffer)) return 1;
  return ReadTaken(static_cast<uint8_t*>(Buffer), Count);
}

const std::string& TCustomCommPort::LastOpenError() const { return d_->lastOpenError; }

int32_t TCustomCommPort::ReceiveBufferSize() const { return d_->receiveSize; }

int32_t TCustomCommPort::SendBufferSize() const { return d_->sendSize; }

bool TCustomCommPort::TakeOne(void* Buffer) {
  if (d_->takenNext == d_->takenEnd) return false;
  *static_cast<uint8_t*>(Buffer) = d_->taken[d_->takenNext++];
  return true;
}

uint32_t TCustomCommPort::RoomToResume() const { return (static_cast<uint32_t>(d_->receiveSize) + 1) / 2; }

uint32_t TCustomCommPort::ReadTaken(uint8_t* Buffer, uint32_t Count) {
  if (!IsOpen() || Count == 0) return 0;
  uint32_t n = std::min(Count, d_->takenEnd - d_->takenNext);
  std::memcpy(Buffer, d_->taken.data() + d_->takenNext, n);
  d_->takenNext += n;
  if (n == Count) return n;
  // Everything taken before is handed out: a large read takes straight from the receive buffer, a
  // small one takes a chunk and keeps what it does not need.
  const uint32_t wanted = Count - n;
  if (wanted >= kTakeSize) return n + TakeWaiting(Buffer + n, wanted);
  d_->takenEnd = TakeWaiting(d_->taken.data(), kTakeSize);
  d_->takenNext = std::min(wanted, d_->takenEnd);
  std::memcpy(Buffer + n, d_->taken.data(), d_->takenNext);
  return n + d_->takenNext;
}

uint32_t TCustomCommPort::TakeWaiting(uint8_t* Buffer, uint32_t Count) {
  bool wakeReceiver = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(d_->receiveLock);
    const uint32_t waiting = d_->receiveCount.load(std::memory_order_relaxed);
    n = std::min(Count, waiting);
    if (n == 0) return 0;
    std::memcpy(Buffer, d_->receiveBuffer.get() + d_->receiveStart, n);
    const uint32_t left = waiting - n;
    // The rest stays where it is (the receive worker moves it when it needs the room); an emptied
    // buffer starts again at its front.
    d_->receiveStart = left == 0 ? 0 : d_->receiveStart + n;
    d_->receiveCount.store(left, std::memory_order_relaxed);
    if (d_->receivePaused && static_cast<uint32_t>(d_->receiveSize) - left >= RoomToResume()) {
      d_->receivePaused = false;
      wakeReceiver = true;
    }
  }
  if (wakeReceiver) d_->receiveWake.Set();
  return n;
}

uint32_t TCustomCommPort::WriteBuffer(const void* Buffer, uint32_t Count) {
  if (!IsOpen()) return 0;
  bool wakeSender = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(d_->sendLock);
    n = std::min(Count, static_cast<uint32_t>(d_->sendSize) - d_->sendCount);
    if (n == 0) return 0;
    std::memcpy(d_->sendBuffer.get() + d_->sendCount, Buffer, n);
    d_->sendCount += n;
    if (d_->sendIdle) {
      d_->sendIdle = false;
      wakeSender = true;
    }
  }
  if (wakeSender) d_->wakeUp.Set();
  return n;
}

// After the change that the waiter looks at has been made: the read-modify-writes on attentionOrder pair
// the change with the waiter's flag, so either the waiter sees the change or this sees the waiter.
void TCustomCommPort::NotifyAttention() {
  d_->attentionOrder.fetch_add(1, std::memory_order_acq_rel);
  if (d_->attentionWanted.load(std::memory_order_relaxed)) d_->attention.Set();
}

bool TCustomCommPort::HasRoom() const {
  const std::lock_guard lock(d_->sendLock);
  return d_->sendCount < static_cast<uint32_t>(d_->sendSize);
}

TCustomCommPort::TLineWait TCustomCommPort::WaitForLine(bool ForRoom, const serial::WakeEvent* Wake,
                                                        int32_t TimeoutMs) {
  const auto ready = [&] { return !IsOpen() || InputPending() || (ForRoom && HasRoom()); };
  d_->attentionWanted.store(true, std::memory_order_relaxed);
  d_->attentionOrder.fetch_add(1, std::memory_order_acq_rel);
  int woke = -1;
  if (!ready())
    woke = Wake ? serial::WaitAny({&d_->attention, Wake}, TimeoutMs)
                : serial::WaitAny({&d_->attention}, TimeoutMs);
  d_->attentionWanted.store(false, std::memory_order_relaxed);
  d_->attention.Reset();
  if (woke == 1) return TLineWait::Woken;
  return woke == 0 || ready() ? TLineWait::Ready : TLineWait::TimedOut;
}

uint32_t TCustomCommPort::OutputQueued() const {
  const std::lock_guard lock(d_->sendLock);
  return d_->sendCount + static_cast<uint32_t>(d_->device.OutputQueued());
}

void TCustomCommPort::PurgeOutput() {
  // Under the send lock, so that the send worker cannot write a byte between the two steps.
  const std::lock_guard lock(d_->sendLock);
  if (IsOpen()) d_->device.PurgeOutput();
  d_->sendCount = 0;
}

void TCustomCommPort::Close() {
  if (!IsOpen()) return;
  StopWorkers();
  d_->device.Close();
  d_->sendBuffer.reset();
  d_->receiveBuffer.reset();
  d_->sendCount = 0;
  d_->receiveCount = 0;
  d_->receiveStart = 0;
  d_->takenNext = d_->takenEnd = 0;
  d_->lineErrorReported = false;
  d_->lineBits = 0;
  if (OnClose) OnClose(this);
}

void TCustomCommPort::StopWorkers() {
  StopWorker(d_->receiveWorker, d_->receiveWake);
  StopWorker(d_->sendWorker, d_->wakeUp);
  // Wanting no more line events is what ends the line-event worker's wait.
  StopWorker(d_->lineEventWorker, d_->lineWake);
}

serial::ModemLines TCustomCommPort::LineStatus() const {
  const uint8_t bits = d_->lineBits.load();
  return serial::ModemLines{.cts = (bits & kCts) != 0,
                            .dsr = (bits & kDsr) != 0,
                            .ring = (bits & kRing) != 0,
                            .carrier = (bits & kCarrier) != 0};
}

bool TCustomCommPort::RefuseOpen(std::string Why) {
  d_->lastOpenError = std::move(Why);
  return false;
}

bool TCustomCommPort::OpenDevice(const std::string& DeviceName, const serial::LineSettings& Line,
                                 int32_t ReceiveSize, int32_t SendSize) {
  Close();
  d_->lastOpenError.clear();
  // A size outside the buffers' index range is a mistake in the settings: say so rather than open a
  // port that behaves unlike what was asked for.
  if (ReceiveSize < 1 || ReceiveSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "receive", ReceiveSize, kMaxBufferSize));
  if (SendSize < 1 || SendSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "send", SendSize, kMaxBufferSize));
  for (const serial::WakeEvent* wake : {&d_->wakeUp, &d_->receiveWake, &d_->lineWake, &d_->attention})
    if (!wake->Valid()) return RefuseOpen(wake->Error());

  serial::OpenResult opened = serial::SerialDevice::Open(DeviceName, Line);
  if (!opened) return RefuseOpen(std::move(opened.message));
  d_->device = std::move(opened.device);

  d_->receiveSize = ReceiveSize;
  d_->sendSize = SendSize;
  d_->receiveBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(ReceiveSize));
  d_->sendBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(SendSize));
  d_->receiveCount = 0;
  d_->receiveStart = 0;
  d_->takenNext = d_->takenEnd = 0;
  d_->sendCount = 0;
  d_->receivePaused = false;
  d_->sendIdle = false;
  d_->lineErrorReported = false;
  d_->lineBits = 0;
  for (serial::WakeEvent* wake : {&d_->wakeUp, &d_->receiveWake, &d_->lineWake}) wake->Reset();

  try {
    d_->lineEventWorker = std::jthread([this](std::stop_token stop) { LineEventLoop(std::move(stop)); });
    d_->receiveWorker = std::jthread([this](std::stop_token stop) { ReceiveLoop(std::move(stop)); });
    d_->sendWorker = std::jthread([this](std::stop_token stop) { SendLoop(std::move(stop)); });
  } catch (const std::system_error& e) {
    StopWorkers();
    d_->device.Close();
    d_->sendBuffer.reset();
    d_->receiveBuffer.reset();
    return RefuseOpen(rtl::Format(kWorkerNotStarted, e.what()));
  }
  return true;
}

void TCustomCommPort::ReportLineError() {
  if (d_->lineErrorReported.exchange(true)) return;
  NotifyAttention();
  if (OnLineError) OnLineError(EIO);
}

// Reads straight into the free end of the receive buffer, under its lock; the read never blocks. When
// the end is reached it moves the waiting bytes to the front, but only once half the buffer is free:
// each move is then paid for by at least as many bytes read, however small the reads.
void TCustomCommPort::ReceiveLoop(std::stop_token Stop) {
  bool lineGone = false;
  while (!Stop.stop_requested()) {
    if (lineGone) {
      AwaitWake(d_->receiveWake);
      continue;
    }
    serial::IoResult read;
    bool full = false;
    {
      const std::lock_guard lock(d_->receiveLock);
      const uint32_t waiting = d_->receiveCount.load(std::memory_order_relaxed);
      const auto size = static_cast<uint32_t>(d_->receiveSize);
      if (d_->receiveStart + waiting == size) {
        if (size - waiting < RoomToResume()) {
          d_->receivePaused = true;
          full = true;
        } else {
          std::memmove(d_->receiveBuffer.get(), d_->receiveBuffer.get() + d_->receiveStart, waiting);
          d_->receiveStart = 0;
        }
      }
      if (!full) {
        const uint32_t end = d_->receiveStart + waiting;
        read = d_->device.Read(d_->receiveBuffer.get() + end, size - end);
        if (read)
          d_->receiveCount.store(waiting + static_cast<uint32_t>(read.count), std::memory_order_relaxed);
      }
    }
    if (full) {
      AwaitWake(d_->receiveWake);
      continue;
    }
    if (!read) {
      ReportLineError();
      lineGone = true;
      continue;
    }
    if (read.count > 0) {
      NotifyAttention();
      continue;
    }
    const serial::SerialResult ready = d_->device.WaitReadable(d_->receiveWake.Fd(), -1);
    if (ready.status == serial::SerialStatus::Woken) {
      d_->receiveWake.Reset();
    } else if (!ready) {
      ReportLineError();
      lineGone = true;
    }
  }
}

// Writes the front of the send buffer under its lock (the write never blocks), so that PurgeOutput
// drops exactly what has not reached the device.
void TCustomCommPort::SendLoop(std::stop_token Stop) {
  bool lineGone = false;
  while (!Stop.stop_requested()) {
    if (lineGone) {
      AwaitWake(d_->wakeUp);
      continue;
    }
    serial::IoResult written;
    bool idle = false;
    {
      const std::lock_guard lock(d_->sendLock);
      if (d_->sendCount == 0) {
        d_->sendIdle = true;
        idle = true;
      } else {
        written = d_->device.Write(d_->sendBuffer.get(), d_->sendCount);
        if (written && written.count > 0) {
          const auto n = static_cast<uint32_t>(written.count);
          std::memmove(d_->sendBuffer.get(), d_->sendBuffer.get() + n, d_->sendCount - n);
          d_->sendCount -= n;
        }
      }
    }
    if (idle) {
      AwaitWake(d_->wakeUp);
      continue;
    }
    if (!written) {
      ReportLineError();
      lineGone = true;
      continue;
    }
    if (written.count > 0) {
      NotifyAttention();
      continue;
    }
    const serial::SerialResult room = d_->device.WaitWritable(d_->wakeUp.Fd(), -1);
    if (room.status == serial::SerialStatus::Woken) {
      d_->wakeUp.Reset();
    } else if (!room) {
      ReportLineError();
      lineGone = true;
    }
  }
}

// A device without modem-status lines, or one whose lines fail, leaves nothing to watch; a line that
// went away is the receive worker's to report.
void TCustomCommPort::LineEventLoop(std::stop_token Stop) {
  serial::ModemStatusResult seen = d_->device.ModemStatus();
  if (seen) d_->lineBits = PackLines(seen.lines);
  while (!Stop.stop_requested()) {
    if (!seen) {
      AwaitWake(d_->lineWake);
      continue;
    }
    serial::ModemStatusResult now = d_->device.WaitModemStatusChange(seen.lines, d_->lineWake.Fd(), -1);
    if (now) {
      d_->lineBits = PackLines(now.lines);
      seen.lines = now.lines;
      NotifyAttention();
    } else if (now.status == serial::SerialStatus::Woken) {
      d_->lineWake.Reset();
    } else {
      seen = std::move(now);
    }
  }
}

const TClassInfo& TModemPort::StaticClassInfo() {
  static const TPropInfo properties[] = {
      props::Accessor("Profile", &TModemPort::Profile, &TModemPort::SetProfile),
  };
  static const TClassInfo info{.Name = "TModemPort",
                               .Parent = &TCustomCommPort::StaticClassInfo(),
                               .Properties = properties,
                               .Create = props::Creator<TModemPort>};
  return info;
}

struct TModemPort::TPrivate {
  TModemProfile* profile = nullptr;
};

TModemPort::TModemPort(TComponent* AOwner) : TCustomCommPort(AOwner), d_(std::make_unique<TPrivate>()) {}

TModemPort::~TModemPort() = default;

TModemProfile* TModemPort::Profile() const { return d_->profile; }

bool TModemPort::Open() {
  serial::LineSettings line;
  int32_t port = 0;
  int32_t receiveSize = ReceiveBufferSize();
  int32_t sendSize = SendBufferSize();
  if (d_->profile) {
    port = d_->profile->Port;
    line.baudRate = d_->profile->PortBaudRate;
    line.parity = static_cast<serial::Parity>(d_->profile->PortParity);
    line.dataBits = d_->profile->PortDataBits;
    line.stopBits = static_cast<serial::StopBits>(d_->profile->PortStopBits);
    receiveSize = d_->profile->PortInBuffSize;
    sendSize = d_->profile->PortOutBuffSize;
  } else {
    port = Settings.Port;
    line.baudRate = Settings.BaudRate * kBaudUnit;
    line.parity = static_cast<serial::Parity>(Settings.Parity);
    line.dataBits = Settings.DataBits;
    line.stopBits = static_cast<serial::StopBits>(Settings.StopBits);
  }
  std::string device = DeviceName;
  if (device.empty()) {
    if (port < 1) {
      Close();
      return RefuseOpen(rtl::Format(kPortNumberOutOfRange, port));
    }
    device = kDevicePrefix + rtl::IntToStr(port - 1);
  }
  return OpenDevice(device, line, receiveSize, sendSize);
}

int32_t TModemPort::Read(void* Buffer, int32_t Count) {
  // A byte taken before is there only while the port is open, and its loss can wait for it.
  if (Count == 1 && TakeOne(Buffer)) return 1;
  if (!IsOpen()) return -1;
  if (Count <= 0) return 0;
  // Looked at before the buffer, which keeps what arrived before the loss: a hung-up device itself
  // has nothing more to give, so only an empty buffer ends the reading.
  const bool gone = LineGone();
  const auto n = static_cast<int32_t>(ReadTaken(static_cast<uint8_t*>(Buffer), static_cast<uint32_t>(Count)));
  return n == 0 && gone ? -1 : n;
}

int32_t TModemPort::Write(const void* Buffer, int32_t Count) {
  if (!IsOpen() || LineGone()) return -1;
  if (Count <= 0) return 0;
  return static_cast<int32_t>(WriteBuffer(Buffer, static_cast<uint32_t>(Count)));
}

void TModemPort::SetProfile(TModemProfile* Value) {
  if (Value == d_->profile) return;
  if (d_->profile) d_->profile->RemoveFreeNotification(this);
  d_->profile = Value;
  if (d_->profile) d_->profile->FreeNotification(this);
}

void TModemPort::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomCommPort::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == d_->profile) d_->profile = nullptr;
}

}  // namespace modem
