#pragma once
/// \file
/// CommPort: the buffered serial port of the modem library.
///
/// TCustomCommPort holds an open serial device, a receive buffer and a send buffer, and three workers
/// that move bytes between the buffers and the device:
///   - the receive worker (stopped first) waits in poll for input and appends it to the receive buffer.
///     When it reaches the end of the buffer while less than half of it is free, it does not read, so
///     the device and the other side hold the rest back, until ReadBuffer has freed half and wakes it;
///   - the send worker (stopped second) waits for the wake-up event that WriteBuffer sets, writes the
///     front of the send buffer to the device and moves the rest forward; while the device takes
///     nothing it waits until the device has room;
///   - the line-event worker (stopped last) keeps LineStatus() current where the device has
///     modem-status lines; on a pseudo-terminal it only waits to be stopped.
/// None of them wakes up while the port is quiet. A line that goes away (hung up, the device removed)
/// is reported once per opening through OnLineError; after that the workers only wait to be stopped.
/// The thread that reads the port waits for it in WaitForLine, which each worker ends when it changes
/// what that thread waits for, so a waiting program sleeps until the modem says something.
///
/// Threads: a port lives on the thread that created it, and only that thread calls its operations.
/// ReadBuffer, WriteBuffer, InputPending, PurgeOutput, OutputQueued, WaitForLine and LineStatus (and
/// TModemPort's Read and Write) run while the workers do: each buffer with its count is guarded by its own
/// lock, and no operation holds both. Opening, Close, the destructor and changes to Settings, OnClose and
/// OnLineError must not overlap any other call on the same port. OnLineError runs on a worker thread and must
/// not call back into the port (Close waits for that very thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/classes/Component.h"
#include "platform/serial/LineSettings.h"
#include "platform/serial/ModemLines.h"

namespace serial {
class WakeEvent;
}

namespace modem {

class TModemProfile;
struct InlineDataPath;

/// The line a port opens when no profile describes it.
struct TPortSettings {
  uint8_t Port = 1;      ///< serial port number: /dev/ttyS<Port - 1>
  uint8_t DataBits = 8;  ///< 5 to 8
  uint8_t Parity = 0;    ///< 0 none, 1 odd, 2 even, 3 mark, 4 space
  uint8_t StopBits = 0;  ///< 0 one, 1 one and a half (sent as two), 2 two
  uint8_t BaudRate = 4;  ///< in units of 2400 bit/s: 4 is 9600
};

/// The buffered serial port with its three workers (see CommPort.h).
class TCustomCommPort : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  /// A buffer is indexed from 0 to 32767.
  static constexpr int32_t kMaxBufferSize = 32768;

  /// A closed port owned by AOwner (or by nobody).
  explicit TCustomCommPort(classes::TComponent* AOwner);
  /// Closes the port.
  ~TCustomCommPort() override;

  /// Whether a device is open.
  bool IsOpen() const;
  /// Whether the line of the open port went away (reported through OnLineError); false once closed.
  bool LineGone() const;
  /// Whether anything has been received and not read yet, or the line has gone: like a hung-up
  /// descriptor that poll calls readable, it sends a waiting reader on to the read that fails, instead
  /// of leaving it to wait for input that cannot come. Takes no lock: a stale answer only delays the
  /// next read by one poll.
  bool InputPending() const;
  /// Moves up to Count received bytes, the first that are waiting, into Buffer and returns how many;
  /// 0 on a closed port. Costs the same whatever stays behind: the rest is not moved. A small read
  /// takes up to kTakeSize waiting bytes at once under the lock, and the reads after it are served from
  /// them without one: reading byte by byte costs a lock per chunk, not per byte.
  uint32_t ReadBuffer(void* Buffer, uint32_t Count);
  /// Takes up to Count bytes for sending, as many as the send buffer has room for, and returns how
  /// many; 0 on a closed port or a full buffer.
  uint32_t WriteBuffer(const void* Buffer, uint32_t Count);
  /// What ended a WaitForLine.
  enum class TLineWait {
    Ready,    ///< input, room, a status change or a gone line (or a closed port)
    Woken,    ///< the caller's wake event was set
    TimedOut  ///< the time-out passed
  };
  /// Blocks the calling thread, the one that reads the port, until input is waiting or the line has
  /// gone (or, with ForRoom, the send buffer has room), the modem-status lines changed, Wake (when
  /// given) is set, or TimeoutMs has passed (< 0: no limit): Ready, Woken or TimedOut. A closed port
  /// is Ready at once. No thread wakes while it waits for nothing.
  TLineWait WaitForLine(bool ForRoom, const serial::WakeEvent* Wake, int32_t TimeoutMs);
  /// Bytes written and not yet sent: those in the send buffer and, where the device reports its
  /// queue (a serial port does, a pseudo-terminal does not), those in it.
  uint32_t OutputQueued() const;
  /// Drops everything not yet sent: the send buffer and, on an open port, the device's transmit queue.
  void PurgeOutput();
  /// Stops the workers (receive, send, line events, each completely before the next), closes the
  /// device and releases its lock, releases the buffers, then calls OnClose. Does nothing on a closed
  /// port.
  void Close();

  /// Why the last opening failed, as the system or the serial layer says it
  /// ("/dev/ttyS1: Permission denied", "/dev/ttyS1 is locked by process 1234"); empty after a
  /// successful one.
  const std::string& LastOpenError() const;
  /// The modem-status lines as last seen; all clear where the device has none.
  serial::ModemLines LineStatus() const;
  ///@{
  /// The sizes of the receive and the send buffer in bytes.
  int32_t ReceiveBufferSize() const;
  int32_t SendBufferSize() const;
  ///@}

  TPortSettings Settings;  ///< the line when no profile describes it
  /// Called when the port has been closed.
  std::function<void(classes::TObject* Sender)> OnClose;
  /// Called on a worker thread, once per opening, when the line goes away; Error is an errno value
  /// (EIO).
  std::function<void(int32_t Error)> OnLineError;

 protected:
  /// Hands out the next byte taken before, if there is one.
  bool TakeOne(void* Buffer);
  /// ReadBuffer beyond one byte already taken (TakeOne): the taken bytes first, then the receive buffer.
  uint32_t ReadTaken(uint8_t* Buffer, uint32_t Count);
  /// Closes the port when it is open, then opens DeviceName with Line, buffers of ReceiveSize and
  /// SendSize bytes (1 to kMaxBufferSize) and starts the workers. On failure the port stays closed and
  /// LastOpenError() says why.
  bool OpenDevice(const std::string& DeviceName, const serial::LineSettings& Line, int32_t ReceiveSize,
                  int32_t SendSize);
  /// Records why an opening failed; returns false for the caller to pass on.
  bool RefuseOpen(std::string Why);

 private:
  /// The private state (CommPortPrivate.h): the device, the workers, the buffers and their locks.
  struct TPrivate;
  /// The voice modem's inline byte path (InlineDataPath.h) takes the bytes taken before itself.
  friend struct InlineDataPath;

  /// The most a small read takes from the receive buffer for the reads after it.
  static constexpr uint32_t kTakeSize = 512;

  /// The free room the receive worker waits for when the buffer's end is reached: half the buffer.
  uint32_t RoomToResume() const;
  /// Moves up to Count waiting bytes out of the receive buffer, under its lock, and wakes the receive
  /// worker when that made the room it waits for.
  uint32_t TakeWaiting(uint8_t* Buffer, uint32_t Count);
  void StopWorkers();
  void ReceiveLoop(std::stop_token Stop);
  void SendLoop(std::stop_token Stop);
  void LineEventLoop(std::stop_token Stop);
  void ReportLineError();
  /// Tells a WaitForLine that is waiting that something changed.
  void NotifyAttention();
  bool HasRoom() const;

  std::unique_ptr<TPrivate> d_;
};

/// The port of a voice modem: a TCustomCommPort that opens the line its profile describes.
class TModemPort : public TCustomCommPort {
  VELMORA_CLASS_INFO()

 public:
  /// A closed port owned by AOwner (or by nobody), linked to no profile.
  explicit TModemPort(classes::TComponent* AOwner);
  ~TModemPort() override;

  /// Opens DeviceName, or /dev/ttyS<Port - 1> when it is empty, in raw mode with RTS/CTS flow control
  /// and exclusive access. The line and the buffer sizes come from the linked profile (Port,
  /// PortBaudRate, PortParity, PortDataBits, PortStopBits, PortInBuffSize, PortOutBuffSize) or, without
  /// one, from Settings and the current buffer sizes. A rate the device does not offer is refused, not
  /// rounded. False, with LastOpenError(), when the port could not be opened.
  bool Open();
  /// -1 on a closed port, and on a gone line once everything received before has been read; else the
  /// bytes moved into Buffer, at most Count (0 when none are waiting).
  int32_t Read(void* Buffer, int32_t Count);
  /// -1 on a closed port or a gone line; else the bytes taken from Buffer, at most Count (0 when the
  /// buffer is full).
  int32_t Write(const void* Buffer, int32_t Count);

  ///@{
  /// A link, not owned: cleared when the profile is destroyed.
  TModemProfile* Profile() const;
  void SetProfile(TModemProfile* Value);
  ///@}

  /// The device to open instead of the one the port number names (a USB adapter, a pseudo-terminal).
  std::string DeviceName;

  void Notification(classes::TComponent* AComponent, classes::TOperation Operation) override;

 private:
  struct TPrivate;
  std::unique_ptr<TPrivate> d_;
};

}  // namespace modem
