// TIS101: the operations that wait for the modem (Dial, Wait, WaitAnswer).
#include "modem/drivers/IS101.h"
#include "modem/drivers/IS101Private.h"
#include "modem/engine/InlineDataPath.h"

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/StateScope.h"
#include "modem/drivers/TimeLimit.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemProfile.h"

namespace modem {
namespace {

constexpr std::string_view kDialFormat = "ATD%s%s";  // dial mode, number

}  // namespace

void TIS101::PassDLE(TVoiceModem& Modem, char Code) {
  DebugMsgFmt(5, texts::kReadDle, Code);
  Modem.HandleDLE(Code);
}

int32_t TIS101::TakeReceivedBytes(TVoiceModem& Modem) {
  constexpr int kMostPerTurn = 512;
  for (int taken = 0; taken < kMostPerTurn && Modem.Port()->InputPending(); ++taken) {
    char c = 0;
    if (InlineDataPath::ReadChar(Modem, c) != mrOk) return mrFailed;
    if (c == DLE) {
      if (InlineDataPath::ReadChar(Modem, c) != mrOk) return mrFailed;
      PassDLE(Modem, c);
      d_->LineCut = false;  // a DLE ends a line as ReadString reads it
    } else {
      DebugMsgFmt(3, texts::kUnexpectedByte, c);
      if (c == LF)
        d_->LineCut = false;
      else if (c != CR)
        d_->LineCut = true;
    }
  }
  return mrOk;
}

// Returns true when the line ends the dialing, and only then sets Result. Busy, no answer and no
// dial tone also give mrOk: the call went through its course, and the event tells how it ended.
bool TIS101::DialAnswer(TVoiceModem& Modem, int32_t Code, int32_t& Result) {
  switch (Code) {
    case acUser:  // the echo of the dial command
    case acEmpty:
    case acRinging:
      return false;
    case acBusy:
      QueueEvent(Modem, evBusy);
      break;
    case acNoAnswer:
      QueueEvent(Modem, evNoAnswer);
      break;
    case acNoDialTone:
      QueueEvent(Modem, evNoDialTone);
      break;
    case acOk:
    case acVoice:
      break;
    default:
      Result = mrFailed;
      return true;
  }
  Result = mrOk;
  return true;
}

int32_t TIS101::Dial(const std::string& Number) {
  if (!CheckModem("Dial", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope dialing(modem, stDialing);
  d_->DialStopped = false;
  const TModemProfile& profile = *Profile();
  if (RefuseControlChars(modem, "Dial", profile.DialMode) || RefuseControlChars(modem, "Dial", Number))
    return mrFailed;
  const std::string command = rtl::Format(kDialFormat, profile.DialMode, Number);
  if (modem.Command(command, "") != mrOk) return mrFailed;

  const TTimeLimit limit = TTimeLimit::Seconds(profile.DialTimeOut);
  int32_t result = mrFailed;
  bool finished = false;
  while (!d_->DialStopped && !finished) {
    if (modem.Port()->InputPending()) {
      std::string line;
      if (modem.ReadString(line) != mrOk) return mrFailed;
      finished = DialAnswer(modem, TVoiceModem::MatchAnswer(line, command), result);
    } else {
      modem.AwaitModem(limit.RemainingMs());
    }
    Yield();
    InlineDataPath::ProcessEvents(modem);
    if (limit.Reached() && !d_->DialStopped) {
      QueueEvent(modem, evTimeLimit);
      modem.StopDialing();
    }
  }
  // A stop in the last pass wins over the answer that came with it (a busy line stops dialing).
  if (d_->DialStopped) return mrStopped;
  // Set here, not at the answer: the pass's ProcessEvents clears LastError.
  if (result == mrFailed) modem.LastError = leUnexpectedAnswer;
  return result;
}

int32_t TIS101::Wait(uint32_t TimeOut) {
  if (!CheckModem("Wait", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope waiting(modem, stWaiting);
  d_->WaitStopped = false;
  const TTimeLimit limit(TimeOut);
  while (!d_->WaitStopped) {
    if (TakeReceivedBytes(modem) != mrOk) return mrFailed;
    Yield();
    InlineDataPath::ProcessEvents(modem);
    if (limit.Reached() && !d_->WaitStopped) {
      QueueEvent(modem, evTimeLimit);
      modem.StopWaiting();
    }
    if (!d_->WaitStopped && !modem.Port()->InputPending()) modem.AwaitModem(limit.RemainingMs());
  }
  waiting.End();
  InlineDataPath::ProcessEvents(modem);
  return mrStopped;
}

int32_t TIS101::WaitAnswer(const std::string& Answers, uint32_t TimeOut) {
  if (!CheckModem("WaitAnswer", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope waiting(modem, stWaiting);
  d_->WaitStopped = false;
  std::string line;
  const TTimeLimit limit(TimeOut);
  constexpr int kMostPerTurn = 512;
  while (!d_->WaitStopped) {
    // What is here goes through a character at a time (each with its Yield in ReadChar) or in runs of
    // them that amount to the same, a few hundred at most and none after a DLE code before its event is
    // handled; then the pass's turn and limit.
    int taken = 0;
    bool codePassed = false;
    while (taken < kMostPerTurn && !codePassed && modem.Port()->InputPending()) {
      // A run of the line's characters at once, while nothing watches them one by one.
      InlineDataPath::TLineRun run;
      if (InlineDataPath::RunAhead(modem) && InlineDataPath::Unwatched(modem)) {
        run = InlineDataPath::TakeRun(modem, line, static_cast<size_t>(kMostPerTurn - taken),
                                      TVoiceModem::kMaxAnswerLength);
        taken += static_cast<int>(run.Taken);
        if (run.End == InlineDataPath::kNoEnd && run.Taken != 0) continue;
      }
      char c = static_cast<char>(run.End);
      if (run.End == InlineDataPath::kNoEnd) {
        ++taken;
        if (InlineDataPath::ReadChar(modem, c) != mrOk) return mrFailed;
      }
      switch (c) {
        case DLE:
          if (InlineDataPath::ReadChar(modem, c) != mrOk) return mrFailed;
          PassDLE(modem, c);
          codePassed = true;
          break;
        case LF: {
          DebugMsgFmt(5, texts::kWaitLine, line);
          if (!line.empty()) {
            // The answer map recognises lines the list does not name ("RING", "NO CARRIER").
            const int32_t code = TVoiceModem::MatchAnswer(line, Answers);
            if (code != acUnknown) return code;
          }
          line.clear();
          break;
        }
        case CR:
          break;
        case XON:
        case XOFF:
          DebugMsgFmt(3, texts::kUnexpectedByte, c);
          break;
        default:
          // A line without an end (voice data where no data belongs) is not kept beyond the longest answer.
          if (line.size() < TVoiceModem::kMaxAnswerLength) line += c;
      }
    }
    if (taken == 0) modem.AwaitModem(limit.RemainingMs());
    Yield();
    InlineDataPath::ProcessEvents(modem);
    if (limit.Reached() && !d_->WaitStopped) {
      QueueEvent(modem, evTimeLimit);
      modem.StopWaiting();
    }
  }
  waiting.End();
  InlineDataPath::ProcessEvents(modem);
  return mrStopped;
}

}  // namespace modem
