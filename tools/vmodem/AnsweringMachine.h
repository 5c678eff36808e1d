#pragma once
// The answering machine: initialises the modem once, then for every call waits for N rings (showing
// the caller ID lines when the modem reports them), answers, plays the greeting, beeps, records until
// silence, a DTMF digit, the caller hanging up or the profile's RecMaxLen, hangs up and keeps the
// message in its own file, named by date, time and the caller's number. Every call goes into the call
// log (answered or not), and --on-message runs a program after each message.
//
// A DTMF digit during the greeting skips to the beep. A call that ends badly keeps what was recorded
// and brings the modem back for the next call (hang up and voice mode, else a new initialisation); a
// modem that is gone ends the machine with a failure. --calls ends it after that many calls, Ctrl-C
// after the call under way.
//
// No threads: runs on the main thread inside the session.
#include <cstdint>
#include <memory>
#include <string>

#include "modem/engine/ModemEvent.h"
#include "modem/support/CallerId.h"
#include "tools/vmodem/CallLog.h"
#include "tools/vmodem/CallerIdLines.h"
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

class TAnsweringMachine {
 public:
  TAnsweringMachine(TSession& Session, const TCommandCall& Call);
  // True when it took the calls it was asked for, or was interrupted while the modem was in order.
  bool Run();

 private:
  bool Serve();
  bool CheckFiles();
  // Init and InitVoice (where the driver has them), the profile's ModemInitCmd, voice mode.
  bool Prepare();
  // False when the modem is gone, failed or an interrupt came before the rings.
  bool AwaitRings();
  void TakeCall(int32_t Number);
  void Record(int32_t Number);
  // Hangs up and brings voice mode back; false when not even a new initialisation helps.
  bool EndCall();
  // The command set's command that makes the modem report caller ID.
  void SwitchCallerIdOn();
  // Writes the call into the log and starts the next one's record.
  void LogCall();
  // --on-message PROGRAM FILE NUMBER NAME, without a shell; a failure is reported and nothing else.
  void RunOnMessage();
  void SeeEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result);
  void SeeCharacter(char C);

  TSession& session_;
  const std::string greeting_;
  const std::string messages_;
  const int32_t rings_;
  const int32_t calls_;          // 0: no limit
  const std::string keep_;       // the extension of the message files: wav, rmd or raw
  const std::string onMessage_;  // empty: none
  TCallerIdLines callerIdLines_;
  modem::TCallerId callerId_;  // of the call under way
  std::unique_ptr<TCallLog> log_;
  TCallRecord record_;  // of the call under way
  uint32_t firstRingTick_ = 0;
  int32_t ringEvents_ = 0;  // ring events not yet counted
  bool inCall_ = false;
  bool callerGone_ = false;  // the line tells that the caller hung up
  bool broken_ = false;      // the modem could not be brought back
};

bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
