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

uint8_t PackLines(const serial::ModemLines& Lines) {
  return static_cast<uint8_t>((Lines.cts ? kCts : 0) | (Lines.dsr ? kDsr : 0) | (Lines.ring ? kRing : 0) |
                              (Lines.carrier ? kCarrier : 0));
}

// Asks a worker to end, wakes it and waits until it has.
void StopWorker(std::jthread& Worker, serial::WakeEvent& Wake) {
  if (!Worker.joinable()) return;
  Worker.request_stop();
  Wake.Set();
  Worker.join();
}

// Waits for Wake and clears it; a caller that finds nothing to do then looks again.
void AwaitWake(serial::WakeEvent& Wake) {
  Wake.Wait(-1);
  Wake.Reset();
}

}  // namespace

const TClassInfo& TCustomCommPort::StaticClassInfo() {
  static const TClassInfo info{.Name = "TCustomCommPort", .Parent = &TComponent::StaticClassInfo()};
  return info;
}

TCustomCommPort::TCustomCommPort(TComponent* AOwner) : TComponent(AOwner), d_(std::make_unique<TPrivate>()) {}

TCustomCommPort::~TCustomCommPort() { Close(); }

bool TCustomCommPort::IsOpen() const { return d_->Device.IsOpen(); }

bool TCustomCommPort::LineGone() const { return d_->LineErrorReported.load(); }

bool TCustomCommPort::InputPending() const {
  return d_->TakenNext != d_->TakenEnd || d_->ReceiveCount.load(std::memory_order_relaxed) > 0 || LineGone();
}

uint32_t TCustomCommPort::ReadBuffer(void* Buffer, uint32_t Count) {
  if (Count == 1 && TakeOne(Buffer)) return 1;
  return ReadTaken(static_cast<uint8_t*>(Buffer), Count);
}

const std::string& TCustomCommPort::LastOpenError() const { return d_->LastOpenError; }

int32_t TCustomCommPort::ReceiveBufferSize() const { return d_->ReceiveSize; }

int32_t TCustomCommPort::SendBufferSize() const { return d_->SendSize; }

bool TCustomCommPort::TakeOne(void* Buffer) {
  if (d_->TakenNext == d_->TakenEnd) return false;
  *static_cast<uint8_t*>(Buffer) = d_->Taken[d_->TakenNext++];
  return true;
}

uint32_t TCustomCommPort::RoomToResume() const { return (static_cast<uint32_t>(d_->ReceiveSize) + 1) / 2; }

uint32_t TCustomCommPort::ReadTaken(uint8_t* Buffer, uint32_t Count) {
  if (!IsOpen() || Count == 0) return 0;
  uint32_t n = std::min(Count, d_->TakenEnd - d_->TakenNext);
  std::memcpy(Buffer, d_->Taken.data() + d_->TakenNext, n);
  d_->TakenNext += n;
  if (n == Count) return n;
  // Everything taken before is handed out: a large read takes straight from the receive buffer, a
  // small one takes a chunk and keeps what it does not need.
  const uint32_t wanted = Count - n;
  if (wanted >= kTakeSize) return n + TakeWaiting(Buffer + n, wanted);
  d_->TakenEnd = TakeWaiting(d_->Taken.data(), kTakeSize);
  d_->TakenNext = std::min(wanted, d_->TakenEnd);
  std::memcpy(Buffer + n, d_->Taken.data(), d_->TakenNext);
  return n + d_->TakenNext;
}

uint32_t TCustomCommPort::TakeWaiting(uint8_t* Buffer, uint32_t Count) {
  bool wakeReceiver = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(d_->ReceiveLock);
    const uint32_t waiting = d_->ReceiveCount.load(std::memory_order_relaxed);
    n = std::min(Count, waiting);
    if (n == 0) return 0;
    std::memcpy(Buffer, d_->ReceiveBuffer.get() + d_->ReceiveStart, n);
    const uint32_t left = waiting - n;
    // The rest stays where it is (the receive worker moves it when it needs the room); an emptied
    // buffer starts again at its front.
    d_->ReceiveStart = left == 0 ? 0 : d_->ReceiveStart + n;
    d_->ReceiveCount.store(left, std::memory_order_relaxed);
    if (d_->ReceivePaused && static_cast<uint32_t>(d_->ReceiveSize) - left >= RoomToResume()) {
      d_->ReceivePaused = false;
      wakeReceiver = true;
    }
  }
  if (wakeReceiver) d_->ReceiveWake.Set();
  return n;
}

uint32_t TCustomCommPort::WriteBuffer(const void* Buffer, uint32_t Count) {
  if (!IsOpen()) return 0;
  bool wakeSender = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(d_->SendLock);
    n = std::min(Count, static_cast<uint32_t>(d_->SendSize) - d_->SendCount);
    if (n == 0) return 0;
    std::memcpy(d_->SendBuffer.get() + d_->SendCount, Buffer, n);
    d_->SendCount += n;
    if (d_->SendIdle) {
      d_->SendIdle = false;
      wakeSender = true;
    }
  }
  if (wakeSender) d_->WakeUp.Set();
  return n;
}

// After the change that the waiter looks at has been made: the read-modify-writes on attentionOrder pair
// the change with the waiter's flag, so either the waiter sees the change or this sees the waiter.
void TCustomCommPort::NotifyAttention() {
  d_->AttentionOrder.fetch_add(1, std::memory_order_acq_rel);
  if (d_->AttentionWanted.load(std::memory_order_relaxed)) d_->Attention.Set();
}

bool TCustomCommPort::HasRoom() const {
  const std::lock_guard lock(d_->SendLock);
  return d_->SendCount < static_cast<uint32_t>(d_->SendSize);
}

TCustomCommPort::TLineWait TCustomCommPort::WaitForLine(bool ForRoom, const serial::WakeEvent* Wake,
                                                        int32_t TimeoutMs) {
  const auto ready = [&] { return !IsOpen() || InputPending() || (ForRoom && HasRoom()); };
  d_->AttentionWanted.store(true, std::memory_order_relaxed);
  d_->AttentionOrder.fetch_add(1, std::memory_order_acq_rel);
  int woke = -1;
  if (!ready())
    woke = Wake ? serial::WaitAny({&d_->Attention, Wake}, TimeoutMs)
                : serial::WaitAny({&d_->Attention}, TimeoutMs);
  d_->AttentionWanted.store(false, std::memory_order_relaxed);
  d_->Attention.Reset();
  if (woke == 1) return TLineWait::Woken;
  return woke == 0 || ready() ? TLineWait::Ready : TLineWait::TimedOut;
}

uint32_t TCustomCommPort::OutputQueued() const {
  const std::lock_guard lock(d_->SendLock);
  return d_->SendCount + static_cast<uint32_t>(d_->Device.OutputQueued());
}

void TCustomCommPort::PurgeOutput() {
  // Under the send lock, so that the send worker cannot write a byte between the two steps.
  const std::lock_guard lock(d_->SendLock);
  if (IsOpen()) d_->Device.PurgeOutput();
  d_->SendCount = 0;
}

void TCustomCommPort::Close() {
  if (!IsOpen()) return;
  StopWorkers();
  d_->Device.Close();
  d_->SendBuffer.reset();
  d_->ReceiveBuffer.reset();
  d_->SendCount = 0;
  d_->ReceiveCount = 0;
  d_->ReceiveStart = 0;
  d_->TakenNext = d_->TakenEnd = 0;
  d_->LineErrorReported = false;
  d_->LineBits = 0;
  if (OnClose) OnClose(this);
}

void TCustomCommPort::StopWorkers() {
  StopWorker(d_->ReceiveWorker, d_->ReceiveWake);
  StopWorker(d_->SendWorker, d_->WakeUp);
  // Wanting no more line events is what ends the line-event worker's wait.
  StopWorker(d_->LineEventWorker, d_->LineWake);
}

serial::ModemLines TCustomCommPort::LineStatus() const {
  const uint8_t bits = d_->LineBits.load();
  return serial::ModemLines{.cts = (bits & kCts) != 0,
                            .dsr = (bits & kDsr) != 0,
                            .ring = (bits & kRing) != 0,
                            .carrier = (bits & kCarrier) != 0};
}

bool TCustomCommPort::RefuseOpen(std::string Why) {
  d_->LastOpenError = std::move(Why);
  return false;
}

bool TCustomCommPort::OpenDevice(const std::string& DeviceName, const serial::LineSettings& Line,
                                 int32_t ReceiveSize, int32_t SendSize) {
  Close();
  d_->LastOpenError.clear();
  // A size outside the buffers' index range is a mistake in the settings: say so rather than open a
  // port that behaves unlike what was asked for.
  if (ReceiveSize < 1 || ReceiveSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "receive", ReceiveSize, kMaxBufferSize));
  if (SendSize < 1 || SendSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "send", SendSize, kMaxBufferSize));
  for (const serial::WakeEvent* wake : {&d_->WakeUp, &d_->ReceiveWake, &d_->LineWake, &d_->Attention})
    if (!wake->Valid()) return RefuseOpen(wake->Error());

  serial::OpenResult opened = serial::SerialDevice::Open(DeviceName, Line);
  if (!opened) return RefuseOpen(std::move(opened.message));
  d_->Device = std::move(opened.device);

  d_->ReceiveSize = ReceiveSize;
  d_->SendSize = SendSize;
  d_->ReceiveBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(ReceiveSize));
  d_->SendBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(SendSize));
  d_->ReceiveCount = 0;
  d_->ReceiveStart = 0;
  d_->TakenNext = d_->TakenEnd = 0;
  d_->SendCount = 0;
  d_->ReceivePaused = false;
  d_->SendIdle = false;
  d_->LineErrorReported = false;
  d_->LineBits = 0;
  for (serial::WakeEvent* wake : {&d_->WakeUp, &d_->ReceiveWake, &d_->LineWake}) wake->Reset();

  try {
    d_->LineEventWorker = std::jthread([this](std::stop_token Stop) { LineEventLoop(std::move(Stop)); });
    d_->ReceiveWorker = std::jthread([this](std::stop_token Stop) { ReceiveLoop(std::move(Stop)); });
    d_->SendWorker = std::jthread([this](std::stop_token Stop) { SendLoop(std::move(Stop)); });
  } catch (const std::system_error& e) {
    StopWorkers();
    d_->Device.Close();
    d_->SendBuffer.reset();
    d_->ReceiveBuffer.reset();
    return RefuseOpen(rtl::Format(kWorkerNotStarted, e.what()));
  }
  return true;
}

void TCustomCommPort::ReportLineError() {
  if (d_->LineErrorReported.exchange(true)) return;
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
      AwaitWake(d_->ReceiveWake);
      continue;
    }
    serial::IoResult read;
    bool full = false;
    {
      const std::lock_guard lock(d_->ReceiveLock);
      const uint32_t waiting = d_->ReceiveCount.load(std::memory_order_relaxed);
      const auto size = static_cast<uint32_t>(d_->ReceiveSize);
      if (d_->ReceiveStart + waiting == size) {
        if (size - waiting < RoomToResume()) {
          d_->ReceivePaused = true;
          full = true;
        } else {
          std::memmove(d_->ReceiveBuffer.get(), d_->ReceiveBuffer.get() + d_->ReceiveStart, waiting);
          d_->ReceiveStart = 0;
        }
      }
      if (!full) {
        const uint32_t end = d_->ReceiveStart + waiting;
        read = d_->Device.Read(d_->ReceiveBuffer.get() + end, size - end);
        if (read)
          d_->ReceiveCount.store(waiting + static_cast<uint32_t>(read.count), std::memory_order_relaxed);
      }
    }
    if (full) {
      AwaitWake(d_->ReceiveWake);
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
    const serial::SerialResult ready = d_->Device.WaitReadable(d_->ReceiveWake.Fd(), -1);
    if (ready.status == serial::SerialStatus::Woken) {
      d_->ReceiveWake.Reset();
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
      AwaitWake(d_->WakeUp);
      continue;
    }
    serial::IoResult written;
    bool idle = false;
    {
      const std::lock_guard lock(d_->SendLock);
      if (d_->SendCount == 0) {
        d_->SendIdle = true;
        idle = true;
      } else {
        written = d_->Device.Write(d_->SendBuffer.get(), d_->SendCount);
        if (written && written.count > 0) {
          const auto n = static_cast<uint32_t>(written.count);
          std::memmove(d_->SendBuffer.get(), d_->SendBuffer.get() + n, d_->SendCount - n);
          d_->SendCount -= n;
        }
      }
    }
    if (idle) {
      AwaitWake(d_->WakeUp);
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
    const serial::SerialResult room = d_->Device.WaitWritable(d_->WakeUp.Fd(), -1);
    if (room.status == serial::SerialStatus::Woken) {
      d_->WakeUp.Reset();
    } else if (!room) {
      ReportLineError();
      lineGone = true;
    }
  }
}

// A device without modem-status lines, or one whose lines fail, leaves nothing to watch; a line that
// went away is the receive worker's to report.
void TCustomCommPort::LineEventLoop(std::stop_token Stop) {
  serial::ModemStatusResult seen = d_->Device.ModemStatus();
  if (seen) d_->LineBits = PackLines(seen.lines);
  while (!Stop.stop_requested()) {
    if (!seen) {
      AwaitWake(d_->LineWake);
      continue;
    }
    serial::ModemStatusResult now = d_->Device.WaitModemStatusChange(seen.lines, d_->LineWake.Fd(), -1);
    if (now) {
      d_->LineBits = PackLines(now.lines);
      seen.lines = now.lines;
      NotifyAttention();
    } else if (now.status == serial::SerialStatus::Woken) {
      d_->LineWake.Reset();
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
  TModemProfile* Profile = nullptr;
};

TModemPort::TModemPort(TComponent* AOwner) : TCustomCommPort(AOwner), d_(std::make_unique<TPrivate>()) {}

TModemPort::~TModemPort() = default;

TModemProfile* TModemPort::Profile() const { return d_->Profile; }

bool TModemPort::Open() {
  serial::LineSettings line;
  int32_t port = 0;
  int32_t receiveSize = ReceiveBufferSize();
  int32_t sendSize = SendBufferSize();
  if (d_->Profile) {
    port = d_->Profile->Port;
    line.baudRate = d_->Profile->PortBaudRate;
    line.parity = static_cast<serial::Parity>(d_->Profile->PortParity);
    line.dataBits = d_->Profile->PortDataBits;
    line.stopBits = static_cast<serial::StopBits>(d_->Profile->PortStopBits);
    receiveSize = d_->Profile->PortInBuffSize;
    sendSize = d_->Profile->PortOutBuffSize;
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
  if (Value == d_->Profile) return;
  if (d_->Profile) d_->Profile->RemoveFreeNotification(this);
  d_->Profile = Value;
  if (d_->Profile) d_->Profile->FreeNotification(this);
}

void TModemPort::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomCommPort::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == d_->Profile) d_->Profile = nullptr;
}

}  // namespace modem
