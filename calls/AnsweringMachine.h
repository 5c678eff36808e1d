#pragma once
// The answering machine: initialises the modem once, then for every call counts the rings, reads the
// caller ID, asks the screening rules what to do and does it: lets the phone ring, hangs up at once,
// plays a greeting, screens the caller with a prompt, or takes a message (greeting, beep, recording
// until silence, a DTMF digit, the caller hanging up or the profile's RecMaxLen) into a file of its
// own, named by date, time and the caller's number. Every call goes into the call log: a call that is
// answered gets its row at once (incomplete) and the row is completed when the call ends, so a
// message file always has its row. The program given as on-message runs after each message.
//
// Each call owns its caller ID: it is taken while the call rings and kept with that call only; caller
// ID and rings that arrive while a call is being ended belong to the next call.
//
// A DTMF digit during the greeting skips to the beep. A call that ends badly keeps what was recorded
// and brings the modem back for the next call (hang up and voice mode, else a new initialisation); a
// modem that is gone ends the machine with a failure.
//
// No threads of its own: runs on the host's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "calls/CallHost.h"
#include "calls/CallLog.h"
#include "calls/CallerIdLines.h"
#include "calls/Screening.h"
#include "modem/engine/ModemEvent.h"
#include "modem/support/CallerId.h"

namespace calls {

class TCallBook;

struct TMachineSettings {
  std::string Greeting;         // the voicemail greeting, and the greeting of the greeting action
  std::string BlockedGreeting;  // the greeting action's for blocked callers; empty: Greeting
  std::string ScreenPrompt;     // the screen action's prompt
  std::string Messages;         // the folder of the message files (created 0700 when missing)
  int32_t Rings = 2;
  // Rings come every few seconds; this long without one and a caller who was not answered is gone.
  uint32_t RingGapMs = 10000;
  int32_t Calls = 0;         // 0: no limit
  std::string Keep = "wav";  // the extension of the message files: wav, rmd or raw
  std::string OnMessage;     // PROGRAM FILE NUMBER NAME after each message; empty: none
  std::string Line;          // the line's name in the call log
  std::string CallLog;       // the database's path
  TScreeningRules Rules = TScreeningRules::AllTo(TCallAction::Voicemail);
};

// The call under way: its row, its own caller ID, when it began to ring.
struct TMachineCall {
  TCallRecord Record;
  modem::TCallerId CallerId;
  uint32_t FirstRingTick = 0;
};

class TAnsweringMachine {
 public:
  TAnsweringMachine(TCallHost& Host, TMachineSettings Settings);
  ~TAnsweringMachine();
  TAnsweringMachine(const TAnsweringMachine&) = delete;
  TAnsweringMachine& operator=(const TAnsweringMachine&) = delete;

  // Checks the files and folders and opens the call log: false, reported, when the machine cannot
  // take calls. A call log that cannot be used is reported, and the machine still takes messages
  // (their rows wait in a journal beside them).
  bool Start();
  // Initialises the modem and serves calls until Settings.Calls were taken, a stop request, or a
  // failure. True when it took the calls it was asked for, or was stopped while the modem was in order.
  bool Run();

 private:
  bool Serve();
  bool CheckFiles();
  // Init and InitVoice (where the driver has them), the profile's ModemInitCmd, voice mode.
  bool Prepare();
  // Counts the rings of the next call and decides it. False when the modem is gone, failed or a stop
  // came before the call could be taken.
  bool AwaitCall();
  void Decide();
  void TakeCall(int32_t Number);
  // The screen action: the prompt, then the digit within the configured time.
  bool CallerPassesScreen(const std::string& Call);
  void Record(const std::string& Call);
  // Hangs up and brings voice mode back; false when not even a new initialisation helps.
  bool EndCall();
  // The command set's command that makes the modem report caller ID.
  void SwitchCallerIdOn();
  // Writes the call into the log (its row completed) and clears it.
  void LogCall();
  void RunOnMessage();
  void SeeEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result);
  void SeeCharacter(char C);
  bool GoOn() const;

  TCallHost& host_;
  TMachineSettings settings_;
  std::unique_ptr<TCallBook> book_;
  TCallerIdLines callerIdLines_;
  // The caller ID of the call that rings now: moved into the call when it is taken.
  modem::TCallerId ringing_;
  bool callerIdCame_ = false;  // a caller ID line came during the last wait
  std::optional<TMachineCall> call_;
  std::optional<TScreeningDecision> decision_;
  int32_t ringEvents_ = 0;  // ring events not yet counted
  int32_t taken_ = 0;
  bool inCall_ = false;
  bool callerGone_ = false;  // the line tells that the caller hung up
  bool broken_ = false;      // the modem could not be brought back
};

}  // namespace calls
