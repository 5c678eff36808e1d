#pragma once
/// \file
/// TVoiceModem: the central component of the voice-modem engine. It links one port, one profile, one
/// driver and up to two log files (debug messages and the byte trace), creates the port, the profile
/// and the driver on first use when none is linked, and owns what it created. Applications call its
/// requests (Dial, PlayStream, ...), which check that a driver is there and call the driver operation of
/// the same name; the driver comes back here for every exchange with the modem: the command exchange,
/// the data channel, the event queue, State, LastError, debug messages, progress and yields.
///
/// Failures are results, never exceptions: operations return 0 / -1 (or the codes of the command
/// exchange), set LastError and report a text through DebugMsg with a level from 1 to 5.
///
/// Application handlers run inside a guard: a std::exception (rtl::Exception included) that escapes one
/// is reported at level 4 as the operation's prefix followed by its message, and the operation goes on
/// (OnDebugMsg's exceptions are swallowed). A handler must not destroy the voice modem, nor start another
/// modem operation on it from inside Yield.
///
/// Threads. The component lives on the thread that created it; every operation runs there, except:
///  - State() and SetState() may be called from any thread; they take the re-entrant state lock, which
///    is held while ChangeState, OnChangeState and the Yield after it run;
///  - PortError() may be called from the port's line-event worker. From another thread it only puts the
///    event into the ring (producers are serialised by a lock; the consumer takes none) and leaves its
///    report to the owning thread, which gives it at its next Yield.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modem/engine/Codes.h"
#include "modem/engine/EngineTexts.h"
#include "modem/engine/ModemEvent.h"
#include "modem/engine/Results.h"
#include "modem/support/CommPort.h"
#include "modem/support/IdentMaps.h"
#include "modem/voice/VoiceFormat.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace modem {

class TModemDriver;
class TModemLogFile;
class TModemProfile;
struct InlineDataPath;

///@{
/// Activities (State). No operation sets 3 or 4.
inline constexpr int32_t stDialing = 0;
inline constexpr int32_t stIdle = 1;
inline constexpr int32_t stInitializing = 2;
inline constexpr int32_t stPlaying = 5;
inline constexpr int32_t stRecording = 6;
inline constexpr int32_t stWaiting = 7;
///@}

// Handlers get the voice modem as Sender first.
using classes::TNotifyEvent;
/// A debug message: its level (Msg, 1 to 5) and its text.
using TMessageEvent = std::function<void(classes::TObject* Sender, int32_t Msg, const std::string& S)>;
/// Progress of playing (Done: percent of the stream played) or recording (Done: bytes recorded).
using TProgressEvent = std::function<void(classes::TObject* Sender, int32_t Done)>;
/// An event (ev...) to handle. Data is a copy of the event's data; Result arrives as -2 (not handled).
using TModemEventHandler =
    std::function<void(classes::TObject* Sender, int32_t Event, TEventData& Data, int32_t& Result)>;
/// Bytes read from or written to the port.
using TModemDataEvent = std::function<void(classes::TObject* Sender, const void* Buffer, int32_t Count)>;
/// One character read, written or flushed.
using TModemCharEvent = std::function<void(classes::TObject* Sender, char C)>;
/// A line read, written or flushed.
using TModemStringEvent = std::function<void(classes::TObject* Sender, const std::string& S)>;
/// A line of the byte trace with its direction (texts::kTraceRecv or texts::kTraceSend).
using TModemTraceEvent =
    std::function<void(classes::TObject* Sender, const std::string& Action, const std::string& Line)>;

/// The voice modem an application drives: one port, one profile, one driver and the log files (see
/// VoiceModem.h for the whole contract: results, handlers and threads).
class TVoiceModem : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  /// A voice modem owned by AOwner (or by nobody); its parts are created on first use.
  explicit TVoiceModem(classes::TComponent* AOwner);
  ~TVoiceModem() override;

  ///@{
  // Links.
  /// Reading Driver, Port or Profile creates the part when none is linked (never in design mode
  /// nor while the component is being destroyed); the driver is found by the profile's ModemName in the
  /// driver registry, or, when ModemName is "auto", by asking the modem on the open port (none before
  /// the port is open, nor while the modem is being asked). A part this component created is destroyed when
  /// it is replaced. Links to parts of other owners are watched through the free notification and cleared
  /// when those parts go.
  TModemDriver* Driver();
  void SetDriver(TModemDriver* Value);
  ///@}
  ///@{
  /// The port and the profile links, created on first use like Driver.
  TModemPort* Port();
  void SetPort(TModemPort* Value);
  TModemProfile* Profile();
  void SetProfile(TModemProfile* Value);
  ///@}
  ///@{
  /// The log file of debug messages and the file of the byte trace. Never created, never destroyed by
  /// this component; the file it replaces is closed.
  TModemLogFile* LogFile() const;
  void SetLogFile(TModemLogFile* Value);
  TModemLogFile* TraceFile() const;
  void SetTraceFile(TModemLogFile* Value);
  ///@}

  ///@{
  /// The current activity (st...), under the state lock. A write of a new value calls ChangeState
  /// before the lock is released; a write of the same value does nothing.
  int32_t State() const;
  void SetState(int32_t Value);
  ///@}
  /// The number of the last failure (le...); written by the engine and the drivers, read by the
  /// application.
  int32_t LastError = leNone;

  ///@{
  /// Opens the port with the profile's settings and connects its line errors to PortError: 0, or -1
  /// with a level-4 report of the system's reason. Close closes the port.
  int32_t Open();
  void Close();
  ///@}
  /// Brings the modem out of whatever state an earlier program left it in: the driver's interrupt and
  /// stop sequences of playing and recording (those of every built-in command set while an "auto"
  /// ModemName has no driver yet: identifying waits), then "AT" until "OK" (a few tries of a second each),
  /// then it drains what the modem still sends. Lines and DLE codes read meanwhile are not events.
  /// 0, or -1 with a level-4 report and LastError 2 when the modem never answers. Echoes, when given,
  /// tells whether the modem echoed the last "AT". Clears WaitsCancelled first.
  int32_t Recover(bool* Echoes = nullptr);
  /// While true, every wait for the modem (a read, a write, a flush) ends at its next turn as failed,
  /// with LastError 20: an application sets it from OnYield to give up a running exchange, and clears
  /// it (or calls Recover) before it talks to the modem again.
  bool WaitsCancelled = false;
  /// Ends the owning thread's wait for the modem at once and has the wake handler (SetOnWake) called
  /// there at its next Yield. Any thread may call it, a signal handler too (it stores a flag and writes
  /// an event).
  void Wake();
  /// The handler called on the owning thread at the next Yield after Wake (guarded, Sender first): the
  /// application's answer to what woke the wait (vmodem's Ctrl-C queues the stop request there). Set
  /// it while no wait runs.
  void SetOnWake(TNotifyEvent Handler);
  /// The wait for the modem that every operation uses while nothing is to be done: blocks until the
  /// modem sends something (with ForRoom also until the port takes data again), the line goes, Wake is
  /// called or TimeoutMs milliseconds have passed (< 0: no limit), then Yields; at once while events
  /// are queued, which the caller handles first. No thread wakes
  /// meanwhile. While OnYield is assigned the wait lasts at most PortReadDelay, so the application's
  /// turn comes as often as the profile says.
  void AwaitModem(int32_t TimeoutMs, bool ForRoom = false);

  // Driver access.
  /// CheckDriver reads Driver (which may create it); when there is none and AReport is
  /// Yes it reports the missing driver under Name and sets LastError to 11 (no ModemName) or 10.
  bool CheckDriver(std::string_view Name, Report AReport);
  ///@{
  /// These and the requests below: CheckDriver under the operation's name, then the driver operation
  /// of the same name (TModemDriver), whose result they return; -1 when there is no driver.
  int32_t HandleDLE(char Code);
  int32_t StopDialing();
  int32_t StopPlaying();
  int32_t StopRecording();
  int32_t StopWaiting();
  ///@}
  /// The stop that fits State; in any other state LastError := 0 and 0.
  int32_t Stop();

  ///@{
  /// Application requests: CheckDriver under the operation's name, then the driver operation of the
  /// same name (TModemDriver), whose result they return; -1 when there is no driver.
  int32_t AnswerPhone();
  int32_t Beep(int32_t Frequency, int32_t Length);
  int32_t Dial(const std::string& Number);
  int32_t HangUp();
  int32_t Init();
  int32_t InitVoice();
  int32_t PlayDTMF(const std::string& Digits);
  int32_t PlayStream(rtl::TStream& Stream, int32_t BitRate);
  int32_t RecordStream(rtl::TStream& Stream, int32_t BitRate);
  int32_t RestoreVoiceMode();
  int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample);
  int32_t SetDevice(int32_t Device);
  int32_t StartPlayStream();
  int32_t StartRecordStream();
  int32_t StopPlayStream();
  int32_t StopRecordStream();
  int32_t SwitchToDataFax(const std::string& Mode);
  int32_t VoiceModeOff();
  int32_t VoiceModeOn();
  int32_t Wait(uint32_t TimeOut);
  int32_t WaitAnswer(const std::string& Answers, uint32_t TimeOut);
  int32_t DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample, int32_t ByteCount);
  ///@}
  // --- Playing and recording files (VoiceFiles.cpp) ---
  ///@{
  /// PlayFile plays a file (empty: the profile's PlayFileName) on PlayDevice; RecordFile records into a
  /// file on RecDevice (a .wav name gets a WAV, a .rmd name an RMD file, any other the modem's bytes);
  /// both in the profile's RecCompression and RecSpeed (0: the driver chooses). PlayFile: 0, 0x4D00
  /// when stopped, -1; RecordFile: 0 or -1, keeping all data received. A file that cannot be opened or
  /// written is reported at level 4 with the system's reason.
  int32_t PlayFile(const std::string& FileName);
  int32_t RecordFile(const std::string& FileName);
  ///@}
  /// Settles the voice format of the next play or recording: the profile's RecCompression and RecSpeed
  /// through the driver's SetCompression, and the format the driver names for them (LineVoiceFormat).
  /// Format gets the settled values, a value the driver leaves at 0 as voice::kDefaultLineFormat has it
  /// (8000 samples a second of 8 bits); a driver that names no format (IS-101) leaves Format.Format as
  /// the caller set it. 0, or the result of the failed step.
  int32_t SelectVoiceFormat(voice::TLineFormat& Format);
  ///@{
  /// Plays or records a stream of the modem's bytes that the caller provides (converted voice data, a
  /// file with a header of its own) on PlayDevice or RecDevice, in Format as SelectVoiceFormat settled
  /// it, or without Format in the profile's, settled first. Source is read from its position; Sink gets
  /// every byte received, and a write that it does not take whole ends the recording.
  int32_t PlayVoiceStream(rtl::TStream& Source);
  int32_t PlayVoiceStream(rtl::TStream& Source, const voice::TLineFormat& Format);
  int32_t RecordVoiceStream(rtl::TStream& Sink);
  int32_t RecordVoiceStream(rtl::TStream& Sink, const voice::TLineFormat& Format);
  ///@}
  // --- end of playing and recording files ---
  ///@{
  /// The map and list operations; without a driver -1 (CompressionName, DeviceName: an empty text).
  int32_t CompressionFromName(const std::string& Name);
  std::string CompressionName(int32_t Value);
  int32_t EnumCompressions(const TIdentNameProc& Proc);
  int32_t GetCompressionNames(rtl::TStringList& List);
  int32_t DeviceFromName(const std::string& Name);
  std::string DeviceName(int32_t Value);
  int32_t EnumDevices(const TIdentNameProc& Proc);
  int32_t GetDeviceNames(rtl::TStringList& List);
  int32_t EnumPlayDevices(const TIdentNameProc& Proc);
  int32_t GetPlayDeviceNames(rtl::TStringList& List);
  int32_t EnumRecordDevices(const TIdentNameProc& Proc);
  int32_t GetRecordDeviceNames(rtl::TStringList& List);
  ///@}

  // Own virtual operations, in slot order.
  /// OnChangeState (guarded), then Yield.
  virtual void ChangeState();
  /// To the log file when the profile's ModemLogging is on, to OnDebugMsg (not while destroying), then
  /// Yield. Only DebugLevel filters by level.
  virtual void DebugMsg(int32_t Level, const std::string& S);
  /// Formats, then DebugMsg; a message whose arguments do not fit its format is dropped. A message that
  /// DebugMsgWanted refuses is not formatted: it costs only its Yield.
  virtual void DebugMsgFmt(int32_t Level, std::string_view Fmt, std::span<const rtl::FormatArg> Args);
  /// Reports "Port error detected" and queues evPortError. Sender is ignored. Any thread (see above).
  virtual void PortError(classes::TObject* Sender, int32_t ErrorCode);
  /// OnProgress (guarded), then Yield.
  virtual void Progress(int32_t Done);
  /// Takes one character with its direction (texts::kTraceRecv / kTraceSend) into the byte trace.
  /// Nobody takes the lines (TraceWanted): nothing is gathered, so a character costs only the test.
  /// ReadChar, the path of every answer byte, calls it only while TraceWanted holds.
  virtual void Trace(std::string_view Action, char C);
  /// The application's turn while the engine waits: the wake handler (guarded) after Wake, then OnYield
  /// (guarded). A Yield inside either handler or inside the report of its failure does not call them
  /// again. Without those handlers and with nothing to report it only tests.
  virtual void Yield();
  /// The dispatch of one event: the driver, OnEvent, the default by State. -2 when nobody handled it.
  virtual int32_t HandleEvent(int32_t Event, TEventData& Data);

  /// DebugMsgFmt with the arguments as they are (numbers, characters, texts).
  template <typename... A>
  void DebugMsgFmt(int32_t Level, std::string_view Fmt, const A&... Args) {
    if (!DebugMsgWanted(Level)) {
      Yield();
      return;
    }
    const rtl::FormatArg packed[sizeof...(A) + 1] = {rtl::FormatArg(Args)..., rtl::FormatArg(0)};
    DebugMsgFmt(Level, Fmt, std::span<const rtl::FormatArg>(packed, sizeof...(A)));
  }
  /// Whether a debug message of Level reaches anyone: Level is at most DebugLevel, and the log file
  /// takes it (linked, ModemLogging on) or OnDebugMsg is assigned (and the component not being
  /// destroyed). A descendant whose DebugMsg wants more messages than these widens it.
  virtual bool DebugMsgWanted(int32_t Level);
  /// The highest level of debug message that goes to the log file and to OnDebugMsg: 5, every level,
  /// unless the application lowers it.
  int32_t DebugLevel = 5;
  /// Whether the byte trace reaches anyone: OnTrace is assigned, or the trace file is linked and
  /// ModemLogging is on. Trace gathers no line while it does not.
  bool TraceWanted();

  ///@{
  // Event queue.
  /// QueueEvent takes the event over (a refused one is destroyed): 0, or -1 when the ring
  /// is full. UnqueueEvent hands out the oldest event: 0, or -1 when the ring is empty or its slot is
  /// still being written. ProcessEvents handles every queued event in order and destroys it: 0 when the
  /// ring is empty, -1 when an event's handling failed (the events behind it stay queued).
  int32_t QueueEvent(std::unique_ptr<TModemEvent> Event);
  int32_t UnqueueEvent(std::unique_ptr<TModemEvent>& Event);
  int32_t ProcessEvents();
  int32_t QueuedEventCount() const;
  ///@}

  // Command exchange.
  /// Answers is an expected-answer list, alternatives separated by "|", matched as
  /// prefixes of an answer line. Results: 0x1000 + i for alternative i, 0 when the command went out and
  /// nothing was expected, 0x4000 on any failure.
  static int32_t MatchAnswer(std::string_view Answer, std::string_view Expected);
  /// Sends Cmd and waits for one of Answers (see MatchAnswer for the results). The whole exchange
  /// takes at most PortTimeOut, however many lines the modem sends that are not the answer.
  int32_t Command(const std::string& Cmd, const std::string& Answers);
  /// The same within TimeOutMs (0: no limit) instead of PortTimeOut; past it the exchange fails with
  /// "TimeOut while reading data from modem" and LastError 2.
  int32_t Command(const std::string& Cmd, const std::string& Answers, uint32_t TimeOutMs);
  /// A line that came unasked while an exchange waits (a ring, caller ID; Code is its MatchAnswer code):
  /// a ring is queued as evRing; true when the exchange passes over the line. Drivers that read answers
  /// themselves use it too.
  bool KeptAsEvent(int32_t Code, const std::string& Line);
  ///@{
  /// Command with the command formatted from Fmt and Args first; arguments that do not fit the format
  /// give 0x4000 with LastError 17 and a level-4 report.
  int32_t CommandFmt(std::string_view Fmt, const std::string& Answers, std::span<const rtl::FormatArg> Args);
  template <typename... A>
  int32_t CommandFmt(std::string_view Fmt, const std::string& Answers, const A&... Args) {
    const rtl::FormatArg packed[sizeof...(A) + 1] = {rtl::FormatArg(Args)..., rtl::FormatArg(0)};
    return CommandFmt(Fmt, Answers, std::span<const rtl::FormatArg>(packed, sizeof...(A)));
  }
  ///@}

  // Data channel.
  /// Takes what the port holds, waiting for it (AwaitModem) while there is nothing, with a Yield after each.
  /// Read: 1 to Count bytes, or a negative result. Write: 0 when every byte went to the port, or -1.
  int32_t Read(void* Buffer, int32_t Count);
  /// Reads one character (see Read): 0, or -1.
  int32_t ReadChar(char& C);
  /// One answer line without CR and LF, or what came before a DLE sequence (its code goes to HandleDLE).
  /// A line that grows to kMaxAnswerLength bytes without its end comes back at that length.
  static constexpr std::size_t kMaxAnswerLength = 4096;
  /// Reads one answer line (see kMaxAnswerLength) into S: 0, or -1.
  int32_t ReadString(std::string& S);
  /// Writes Count bytes of Buffer (see Read): 0 when every byte went to the port, or -1.
  int32_t Write(const void* Buffer, int32_t Count);
  /// Writes one character: 0, or -1.
  int32_t WriteChar(char C);
  /// S, then a carriage return in a second write.
  int32_t WriteStr(const std::string& S);
  /// Drains what the modem still sends; Timeout in ms, 0 = until the modem is quiet. 0, or -1.
  int32_t Flush(uint32_t Timeout = 0);

  ///@{
  /// Published events, in the order of the component's fields.
  TNotifyEvent OnChangeState;
  TModemEventHandler OnEvent;
  TMessageEvent OnDebugMsg;
  TModemDataEvent OnRead;
  TModemCharEvent OnReadChar;
  TModemStringEvent OnReadString;
  TModemDataEvent OnWrite;
  TModemCharEvent OnWriteChar;
  TModemStringEvent OnWriteString;
  TModemCharEvent OnFlushChar;
  TModemStringEvent OnFlushString;
  TModemTraceEvent OnTrace;
  TProgressEvent OnProgress;
  TNotifyEvent OnYield;
  ///@}

  void Notification(classes::TComponent* AComponent, classes::TOperation Operation) override;

 protected:
  void Destroying() override;

 private:
  /// The private state (VoiceModemPrivate.h), so that it can change without changing this class.
  struct TPrivate;
  /// The library's own loops read every byte through the inline path of InlineDataPath.h.
  friend struct InlineDataPath;

  /// Calls Handler with this component as Sender inside the guard described at the top.
  template <typename H, typename... A>
  void CallGuarded(std::string_view Prefix, const H& Handler, A&&... Args) {
    if (!Handler) return;
    const H handler = Handler;  // the handler may replace itself
    try {
      handler(this, std::forward<A>(Args)...);
    } catch (const std::exception& e) {
      ReportHandlerFailure(Prefix, e.what());
    }
  }
  void ReportHandlerFailure(std::string_view Prefix, const char* Message);
  /// CheckDriver under Name, then Call with the driver; Missing when there is none.
  template <typename F>
  auto ToDriver(std::string_view Name, F&& Call,
                decltype(Call(std::declval<TModemDriver&>())) Missing = mrFailed);

  /// The parts Port and Profile create on first use; none in design mode or while being destroyed.
  TModemPort* CreatePort();
  TModemProfile* CreateProfile();
  /// The steps of Read beyond the first poll (InlineDataPath): reports of what was read, a refusal, and
  /// the waiting loop, which starts the time-out at the first empty poll.
  void ReportRead(const void* Buffer, int32_t Count);
  void ReportReadChar(char C);
  int32_t ReadRefused(int32_t Result);
  int32_t AwaitRead(void* Buffer, int32_t Count, int32_t Polled);
  /// The end of a wait that the application cancelled (WaitsCancelled): reported, LastError 20, -1.
  int32_t WaitCancelled();
  /// Yield's work once it has something to do: pending port errors, OnYield.
  void YieldNow();
  /// ProcessEvents once the ring holds events.
  int32_t HandleQueuedEvents();

  bool OnOwnThread() const;
  void ReportPendingPortErrors();
  void ReportQueued(int32_t Event, int32_t Position);
  void ReportQueueFull();
  std::optional<int32_t> DefaultEventHandling(int32_t Event);
  /// The trace's work once someone takes it, and whether the trace file writes.
  void TraceChar(std::string_view Action, char C);
  bool TraceFileLogging();
  void EmitTraceLine();

  /// Links to parts of other owners are watched; Unwatch forgets a part no link refers to any more.
  void Watch(classes::TComponent* Part);
  void Unwatch(classes::TComponent* Part);
  /// Line errors of APort reach PortError until they are disconnected.
  struct TPortErrorSink;
  void ConnectPortErrors(TModemPort* APort);
  void DisconnectPortErrors();

  std::unique_ptr<TPrivate> d_;
};

}  // namespace modem
