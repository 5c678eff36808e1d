#pragma once
/// \file
/// TIS101: the driver for voice modems that follow IS-101 (the AT+V commands, voice mode selected with
/// AT+FCLASS=8, voice data and events shielded by DLE). It gives every command string an IS-101 default
/// and implements call control, the switches between voice and data or fax mode, DTMF, the waiting
/// operations, the DLE codes and the voice streams. Init and InitVoice stay those of TNoModem. It is
/// not entered in the driver registry: an application links it to a voice modem itself.
///
/// The operations are split by topic: IS101.cpp (construction, commands, call control), IS101Wait.cpp
/// (Dial, Wait, WaitAnswer), IS101DLE.cpp (DLE codes, playing time), IS101Streams.cpp (voice streams).
///
/// Threads: none of its own. Every operation runs on the thread that calls the voice modem and holds it
/// until it ends, polling the port. The stop operations only set a plain flag, which the running loop
/// sees at the top of its next pass: call them from that thread (from a handler that runs inside Yield
/// or an event handler), never from another one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modem/drivers/NoModem.h"
#include "modem/support/AnswerCodes.h"

namespace modem {

class TPlayPacer;

/// The driver for IS-101 voice modems (see IS101.h).
class TIS101 : public TNoModem {
  VELMORA_CLASS_INFO()

 public:
  /// A driver owned by AOwner (or by nobody), with the IS-101 command strings.
  explicit TIS101(classes::TComponent* AOwner);
  ~TIS101() override;

  // The driver operations this class implements, in slot order.
  int32_t AnswerPhone() override;  ///< 0x200A (OK) or 0x2003 (ERROR)
  /// Length in ms, not negative; 0 waits until the modem sends something.
  int32_t Beep(int32_t Frequency, int32_t Length) override;
  /// 0 when an answer ended the call attempt, 0x4D00 when stopped (DialTimeOut included), -1.
  int32_t Dial(const std::string& Number) override;
  int32_t DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                           int32_t ByteCount) override;
  /// The code after a DLE: an event, a report or nothing; QueueEvent's result, 0, or -1 when unknown.
  int32_t HandleDLE(char Code) override;
  int32_t HandleEvent(int32_t Event, TEventData& Data) override;  ///< always -2
  int32_t HangUp() override;
  std::string Description() const override { return ClassDescription(); }
  std::string ShortName() const override { return ClassShortName(); }
  int32_t PlayDTMF(const std::string& Digits) override;
  /// 0 when the stream ran out, 0x4D00 when stopped, -1. Progress in percent.
  int32_t PlayStream(rtl::TStream& Stream, int32_t BitRate) override;
  /// 0x4D00 when the modem ended the data, -1 when a read failed. Progress in bytes.
  int32_t RecordStream(rtl::TStream& Stream, int32_t BitRate) override;
  int32_t RestoreVoiceMode() override;  ///< VoiceModeOn
  int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) override;
  int32_t SetDevice(int32_t Device) override;
  int32_t StartPlayStream() override;
  int32_t StartRecordStream() override;
  int32_t StopDialing() override;
  /// The end of the data, or after a stop request the interruption.
  int32_t StopPlayStream() override;
  int32_t StopPlaying() override;
  int32_t StopRecordStream() override;
  /// Sends the stop command; the modem's DLE ETX then ends RecordStream.
  int32_t StopRecording() override;
  int32_t StopWaiting() override;
  int32_t SwitchToDataFax(const std::string& Mode) override;
  int32_t VoiceModeOff() override;
  int32_t VoiceModeOn() override;
  /// Passes on what the modem reports until stopped (TimeOut in ms, 0 = none): 0x4D00, or -1.
  int32_t Wait(uint32_t TimeOut) override;
  /// The code of the first recognised answer line, 0x4D00 when stopped, -1.
  int32_t WaitAnswer(const std::string& Answers, uint32_t TimeOut) override;

  static std::string ClassDescription();  ///< "IS-101 compatible modem"
  static std::string ClassShortName();    ///< "IS-101"

  ///@{
  /// The stop requests: set by the stop operation; cleared when Dial, Wait or WaitAnswer starts, and
  /// by StartPlayStream and StartRecordStream for the streams.
  bool DialStopped() const;
  bool PlayStopped() const;
  bool RecordStopped() const;
  bool WaitStopped() const;
  ///@}

 protected:
  ///@{
  /// Whether the answer-list result of Command names the first alternative, or any alternative.
  static bool FirstAnswer(int32_t Result) { return Result == acUser; }
  static bool AnyAnswer(int32_t Result) { return (Result & acUser) != 0; }
  ///@}
  /// FirstAnswer, and otherwise a debug message of Level saying what the modem refused.
  bool FirstAnswerOr(int32_t Result, std::string_view Failure, int32_t Level = 3);
  ///@{
  /// An operation that is one exchange: the modem checked under Operation (false without one), Cmd sent
  /// and Answers awaited; true when the answer was the first alternative, or any of them.
  bool FirstAnswerTo(std::string_view Operation, const std::string& Cmd, const std::string& Answers);
  bool AnyAnswerTo(std::string_view Operation, const std::string& Cmd, const std::string& Answers);
  ///@}
  /// A new event with that code and no data into the modem's queue; QueueEvent's result.
  static int32_t QueueEvent(TVoiceModem& Modem, int32_t Event);
  /// ByteCount at that data rate in ms, rounded half to even; 0 when the rate is not positive.
  static int32_t BytesToMs(int32_t ByteCount, int64_t BytesPerSecond);

 private:
  /// The private state (IS101Private.h): the stop requests of the running operations.
  struct TPrivate;

  /// Takes the bytes the port holds, a few hundred at most (a modem that floods the line must not hold
  /// the caller's loop): a DLE sequence goes to the modem's HandleDLE, any other byte is reported and
  /// dropped. 0, or -1 when a read failed.
  int32_t TakeReceivedBytes(TVoiceModem& Modem);
  /// Reports the code of a DLE sequence that a loop read and hands it to the modem's HandleDLE.
  void PassDLE(TVoiceModem& Modem, char Code);
  /// Decides on one answer line while dialling; true when it ends the call attempt.
  bool DialAnswer(TVoiceModem& Modem, int32_t Code, int32_t& Result);
  /// Waits until the line has played enough of what PlayStream wrote that Count more bytes keep it
  /// at most a fraction of a second ahead, taking what the modem sends meanwhile; 0, or -1 when a read
  /// failed. Ends early when the play is stopped.
  int32_t AwaitLinePlayed(TVoiceModem& Modem, const TPlayPacer& Pacer, int32_t Count);
  /// Waits WithinMs at most for the modem's answer that ends playing; a modem that does not give it
  /// (and sends no refusal either) is stopped the hard way (StopEscalation.h). 0, or -1.
  int32_t AwaitPlayEnd(TVoiceModem& Modem, const std::string& Answers, uint32_t WithinMs);
  /// Writes Count bytes of a recording to the stream and marks them in the debug log.
  void WriteChunk(rtl::TStream& Stream, const uint8_t* Chunk, int32_t Count);
  /// True, after a report and LastError 17, when an argument of a command line holds a control
  /// character (a line end in it would start a command of its own).
  bool RefuseControlChars(TVoiceModem& Modem, std::string_view Operation, std::string_view Argument);

  std::unique_ptr<TPrivate> d_;
};

}  // namespace modem
