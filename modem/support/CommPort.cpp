#include "modem/support/CommPort.h"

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

TCustomCommPort::~TCustomCommPort() { Close(); }

uint32_t TCustomCommPort::ReadTaken(uint8_t* Buffer, uint32_t Count) {
  if (!IsOpen() || Count == 0) return 0;
  uint32_t n = std::min(Count, takenEnd_ - takenNext_);
  std::memcpy(Buffer, taken_.data() + takenNext_, n);
  takenNext_ += n;
  if (n == Count) return n;
  // Everything taken before is handed out: a large read takes straight from the receive buffer, a
  // small one takes a chunk and keeps what it does not need.
  const uint32_t wanted = Count - n;
  if (wanted >= kTakeSize) return n + TakeWaiting(Buffer + n, wanted);
  takenEnd_ = TakeWaiting(taken_.data(), kTakeSize);
  takenNext_ = std::min(wanted, takenEnd_);
  std::memcpy(Buffer + n, taken_.data(), takenNext_);
  return n + takenNext_;
}

uint32_t TCustomCommPort::TakeWaiting(uint8_t* Buffer, uint32_t Count) {
  bool wakeReceiver = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(receiveLock_);
    const uint32_t waiting = receiveCount_.load(std::memory_order_relaxed);
    n = std::min(Count, waiting);
    if (n == 0) return 0;
    std::memcpy(Buffer, receiveBuffer_.get() + receiveStart_, n);
    const uint32_t left = waiting - n;
    // The rest stays where it is (the receive worker moves it when it needs the room); an emptied
    // buffer starts again at its front.
    receiveStart_ = left == 0 ? 0 : receiveStart_ + n;
    receiveCount_.store(left, std::memory_order_relaxed);
    if (receivePaused_ && static_cast<uint32_t>(receiveSize_) - left >= RoomToResume()) {
      receivePaused_ = false;
      wakeReceiver = true;
    }
  }
  if (wakeReceiver) receiveWake_.Set();
  return n;
}

uint32_t TCustomCommPort::WriteBuffer(const void* Buffer, uint32_t Count) {
  if (!IsOpen()) return 0;
  bool wakeSender = false;
  uint32_t n = 0;
  {
    const std::lock_guard lock(sendLock_);
    n = std::min(Count, static_cast<uint32_t>(sendSize_) - sendCount_);
    if (n == 0) return 0;
    std::memcpy(sendBuffer_.get() + sendCount_, Buffer, n);
    sendCount_ += n;
    if (sendIdle_) {
      sendIdle_ = false;
      wakeSender = true;
    }
  }
  if (wakeSender) wakeUp_.Set();
  return n;
}

void TCustomCommPort::PurgeOutput() {
  // Under the send lock, so that the send worker cannot write a byte between the two steps.
  const std::lock_guard lock(sendLock_);
  if (IsOpen()) device_.PurgeOutput();
  sendCount_ = 0;
}

void TCustomCommPort::Close() {
  if (!IsOpen()) return;
  StopWorkers();
  device_.Close();
  sendBuffer_.reset();
  receiveBuffer_.reset();
  sendCount_ = 0;
  receiveCount_ = 0;
  receiveStart_ = 0;
  takenNext_ = takenEnd_ = 0;
  lineErrorReported_ = false;
  lineBits_ = 0;
  if (OnClose) OnClose(this);
}

void TCustomCommPort::StopWorkers() {
  StopWorker(receiveWorker_, receiveWake_);
  StopWorker(sendWorker_, wakeUp_);
  // Wanting no more line events is what ends the line-event worker's wait.
  StopWorker(lineEventWorker_, lineWake_);
}

serial::ModemLines TCustomCommPort::LineStatus() const {
  const uint8_t bits = lineBits_.load();
  return serial::ModemLines{.cts = (bits & kCts) != 0,
                            .dsr = (bits & kDsr) != 0,
                            .ring = (bits & kRing) != 0,
                            .carrier = (bits & kCarrier) != 0};
}

bool TCustomCommPort::RefuseOpen(std::string Why) {
  lastOpenError_ = std::move(Why);
  return false;
}

bool TCustomCommPort::OpenDevice(const std::string& DeviceName, const serial::LineSettings& Line,
                                 int32_t ReceiveSize, int32_t SendSize) {
  Close();
  lastOpenError_.clear();
  // A size outside the buffers' index range is a mistake in the settings: say so rather than open a
  // port that behaves unlike what was asked for.
  if (ReceiveSize < 1 || ReceiveSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "receive", ReceiveSize, kMaxBufferSize));
  if (SendSize < 1 || SendSize > kMaxBufferSize)
    return RefuseOpen(rtl::Format(kBufferSizeOutOfRange, "send", SendSize, kMaxBufferSize));
  for (const serial::WakeEvent* wake : {&wakeUp_, &receiveWake_, &lineWake_})
    if (!wake->Valid()) return RefuseOpen(wake->Error());

  serial::OpenResult opened = serial::SerialDevice::Open(DeviceName, Line);
  if (!opened) return RefuseOpen(std::move(opened.message));
  device_ = std::move(opened.device);

  receiveSize_ = ReceiveSize;
  sendSize_ = SendSize;
  receiveBuffer_ = std::make_unique<uint8_t[]>(static_cast<size_t>(ReceiveSize));
  sendBuffer_ = std::make_unique<uint8_t[]>(static_cast<size_t>(SendSize));
  receiveCount_ = 0;
  receiveStart_ = 0;
  takenNext_ = takenEnd_ = 0;
  sendCount_ = 0;
  receivePaused_ = false;
  sendIdle_ = false;
  lineErrorReported_ = false;
  lineBits_ = 0;
  for (serial::WakeEvent* wake : {&wakeUp_, &receiveWake_, &lineWake_}) wake->Reset();

  try {
    lineEventWorker_ = std::jthread([this](std::stop_token stop) { LineEventLoop(std::move(stop)); });
    receiveWorker_ = std::jthread([this](std::stop_token stop) { ReceiveLoop(std::move(stop)); });
    sendWorker_ = std::jthread([this](std::stop_token stop) { SendLoop(std::move(stop)); });
  } catch (const std::system_error& e) {
    StopWorkers();
    device_.Close();
    sendBuffer_.reset();
    receiveBuffer_.reset();
    return RefuseOpen(rtl::Format(kWorkerNotStarted, e.what()));
  }
  return true;
}

void TCustomCommPort::ReportLineError() {
  if (lineErrorReported_.exchange(true)) return;
  if (OnLineError) OnLineError(EIO);
}

// Reads straight into the free end of the receive buffer, under its lock; the read never blocks. When
// the end is reached it moves the waiting bytes to the front, but only once half the buffer is free:
// each move is then paid for by at least as many bytes read, however small the reads.
void TCustomCommPort::ReceiveLoop(std::stop_token Stop) {
  bool lineGone = false;
  while (!Stop.stop_requested()) {
    if (lineGone) {
      AwaitWake(receiveWake_);
      continue;
    }
    serial::IoResult read;
    bool full = false;
    {
      const std::lock_guard lock(receiveLock_);
      const uint32_t waiting = receiveCount_.load(std::memory_order_relaxed);
      const auto size = static_cast<uint32_t>(receiveSize_);
      if (receiveStart_ + waiting == size) {
        if (size - waiting < RoomToResume()) {
          receivePaused_ = true;
          full = true;
        } else {
          std::memmove(receiveBuffer_.get(), receiveBuffer_.get() + receiveStart_, waiting);
          receiveStart_ = 0;
        }
      }
      if (!full) {
        const uint32_t end = receiveStart_ + waiting;
        read = device_.Read(receiveBuffer_.get() + end, size - end);
        if (read) receiveCount_.store(waiting + static_cast<uint32_t>(read.count), std::memory_order_relaxed);
      }
    }
    if (full) {
      AwaitWake(receiveWake_);
      continue;
    }
    if (!read) {
      ReportLineError();
      lineGone = true;
      continue;
    }
    if (read.count > 0) continue;
    const serial::SerialResult ready = device_.WaitReadable(receiveWake_.fd(), -1);
    if (ready.status == serial::SerialStatus::Woken) {
      receiveWake_.Reset();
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
      AwaitWake(wakeUp_);
      continue;
    }
    serial::IoResult written;
    bool idle = false;
    {
      const std::lock_guard lock(sendLock_);
      if (sendCount_ == 0) {
        sendIdle_ = true;
        idle = true;
      } else {
        written = device_.Write(sendBuffer_.get(), sendCount_);
        if (written && written.count > 0) {
          const auto n = static_cast<uint32_t>(written.count);
          std::memmove(sendBuffer_.get(), sendBuffer_.get() + n, sendCount_ - n);
          sendCount_ -= n;
        }
      }
    }
    if (idle) {
      AwaitWake(wakeUp_);
      continue;
    }
    if (!written) {
      ReportLineError();
      lineGone = true;
      continue;
    }
    if (written.count > 0) continue;
    const serial::SerialResult room = device_.WaitWritable(wakeUp_.fd(), -1);
    if (room.status == serial::SerialStatus::Woken) {
      wakeUp_.Reset();
    } else if (!room) {
      ReportLineError();
      lineGone = true;
    }
  }
}

// A device without modem-status lines, or one whose lines fail, leaves nothing to watch; a line that
// went away is the receive worker's to report.
void TCustomCommPort::LineEventLoop(std::stop_token Stop) {
  serial::ModemStatusResult seen = device_.ModemStatus();
  if (seen) lineBits_ = PackLines(seen.lines);
  while (!Stop.stop_requested()) {
    if (!seen) {
      AwaitWake(lineWake_);
      continue;
    }
    serial::ModemStatusResult now = device_.WaitModemStatusChange(seen.lines, lineWake_.fd(), -1);
    if (now) {
      lineBits_ = PackLines(now.lines);
      seen.lines = now.lines;
    } else if (now.status == serial::SerialStatus::Woken) {
      lineWake_.Reset();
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

bool TModemPort::Open() {
  serial::LineSettings line;
  int32_t port = 0;
  int32_t receiveSize = ReceiveBufferSize();
  int32_t sendSize = SendBufferSize();
  if (profile_) {
    port = profile_->Port;
    line.baudRate = profile_->PortBaudRate;
    line.parity = static_cast<serial::Parity>(profile_->PortParity);
    line.dataBits = profile_->PortDataBits;
    line.stopBits = static_cast<serial::StopBits>(profile_->PortStopBits);
    receiveSize = profile_->PortInBuffSize;
    sendSize = profile_->PortOutBuffSize;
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

int32_t TModemPort::Write(const void* Buffer, int32_t Count) {
  if (!IsOpen() || LineGone()) return -1;
  if (Count <= 0) return 0;
  return static_cast<int32_t>(WriteBuffer(Buffer, static_cast<uint32_t>(Count)));
}

void TModemPort::SetProfile(TModemProfile* Value) {
  if (Value == profile_) return;
  if (profile_) profile_->RemoveFreeNotification(this);
  profile_ = Value;
  if (profile_) profile_->FreeNotification(this);
}

void TModemPort::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomCommPort::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == profile_) profile_ = nullptr;
}

}  // namespace modem
