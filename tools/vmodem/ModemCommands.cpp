/*
 * Runs one modem operation per command and turns its result into success or failure. Most runners
 * hand the result of a TVoiceModem call straight to Session.Check, with the TExpect value that
 * counts as success. RunWaitAnswer and RunModemCommand then print the answer that matched, found
 * by AnswerText. RunAnswer, RunHangUp and RunDial also keep the session's off-hook state in step
 * with the line, and RunDial judges by the events seen while dialling as well as by the result.
 */
#include "tools/vmodem/CommandRunners.h"

#include <string>
#include <string_view>

#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Format.h"
#include "session/Interrupt.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

// The alternative of an expected-answer list that the answer code 0x1000 + i names.
std::string AnswerText(int32_t Code, std::string_view Answers) {
  // For "RING|VCON" and the code acUser + 1, one step drops "RING|" and the text up to the next
  // bar, "VCON", is returned. An index past the end stops at the last alternative, because no bar
  // is left to skip.
  std::string_view rest = Answers;
  for (int32_t index = Code - modem::acUser; index > 0 && rest.find('|') != std::string_view::npos; --index)
    rest.remove_prefix(rest.find('|') + 1);
  return std::string(rest.substr(0, rest.find('|')));
}

}  // namespace

bool RunInit(TSession& Session, const TCommandCall& Call) {
  if (!Session.Check(Call.Name(), Session.Modem().Init(), TExpect::Zero)) return false;
  const modem::TModemProfile& profile = Session.Profile();
  // The profile's own command is optional and is sent only after Init has succeeded; without one,
  // Init alone decides.
  if (profile.ModemInitCmd.empty()) return true;
  return Session.Check(Call.Name(), Session.Modem().Command(profile.ModemInitCmd, profile.ModemInitAnsw),
                       TExpect::AnyAnswer);
}

bool RunInitVoice(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().InitVoice(), TExpect::Zero);
}

bool RunVoiceOn(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().VoiceModeOn(), TExpect::Zero);
}

bool RunVoiceOff(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().VoiceModeOff(), TExpect::Zero);
}

bool RunRestoreVoice(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().RestoreVoiceMode(), TExpect::Zero);
}

bool RunAnswer(TSession& Session, const TCommandCall& Call) {
  // Set before the modem is asked, and left set when answering fails, because the line may have
  // been taken by then.
  Session.SetOffHook(true);
  return Session.Check(Call.Name(), Session.Modem().AnswerPhone(), TExpect::AnswerOk);
}

bool RunHangUp(TSession& Session, const TCommandCall& Call) {
  // The reverse order of RunAnswer: the line counts as held until the modem has confirmed the
  // hang-up, so a failure leaves the state unchanged.
  if (!Session.Check(Call.Name(), Session.Modem().HangUp(), TExpect::Zero)) return false;
  Session.SetOffHook(false);
  return true;
}

bool RunDial(TSession& Session, const TCommandCall& Call) {
  modem::TVoiceModem& modem = Session.Modem();
  // The driver tells the outcome by an event (busy, no answer, no dial tone, the time limit) or, for
  // an answer it does not know, by the line it read last.
  int32_t outcome = 0;
  // The observer writes to a local variable through a reference, so it must be removed before this
  // function returns. Events other than these four are ignored, and of several the last one
  // counts.
  Session.SetEventObserver([&outcome](int32_t Event, const modem::TEventData&, int32_t&) {
    if (Event == modem::evBusy || Event == modem::evNoAnswer || Event == modem::evNoDialTone ||
        Event == modem::evTimeLimit)
      outcome = Event;
  });
  // The line counts as held from before the dial, so that an interrupt in the middle of it finds
  // the state already set.
  Session.SetOffHook(true);
  const int32_t result = modem.Dial(Call.Arg(0));
  // Must run while the observer is still set, so that events still queued when Dial returns can
  // count towards the outcome.
  Session.TakePendingEvents();
  Session.SetEventObserver(nullptr);
  // The result alone is not enough: mrOk together with a busy event, for example, is a failed
  // call.
  if (result == modem::mrOk && outcome == 0) {
    Session.Console().Out("connected");
    return true;
  }
  // A dial that was stopped (its time limit, an interrupt) may still hold the line; an answer ends it.
  Session.SetOffHook(result == modem::mrStopped || session::Interrupted());
  if (session::Interrupted()) return false;  // the run says so on its way out
  std::string why;
  switch (outcome) {
    case modem::evBusy:
      why = "the line is busy (BUSY)";
      break;
    case modem::evNoAnswer:
      why = "nobody answered (NO ANSWER)";
      break;
    case modem::evNoDialTone:
      why = "there is no dial tone (NO DIAL TONE)";
      break;
    case modem::evTimeLimit:
      why = rtl::Format("no connection within DialTimeOut (%d s)", Session.Profile().DialTimeOut);
      break;
    default:
      // Only an outcome of 0 gets here, as the observer stores nothing but the four codes above.
      // Without a last line to quote, Check is left to report the bare result.
      if (result == modem::mrOk || Session.LastAnswer().empty())
        return Session.Check(Call.Name(), result, TExpect::Zero);
      why = "the modem answered " + Session.LastAnswer();
  }
  Session.ReportFailure(Call.Name(), why);
  return false;
}

bool RunBeep(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().Beep(Call.CountArg(0), Call.CountArg(1)), TExpect::Zero);
}

bool RunDtmf(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().PlayDTMF(Call.Arg(0)), TExpect::Zero);
}

// Here being stopped is the success: the command waits for an event that ends waiting.
bool RunWait(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().Wait(static_cast<uint32_t>(Call.CountArg(0))),
                       TExpect::Stopped);
}

bool RunWaitAnswer(TSession& Session, const TCommandCall& Call) {
  // The same list serves the wait and AnswerText, since the code only gives a position in it.
  const std::string& answers = Call.Arg(0);
  const int32_t code = Session.Modem().WaitAnswer(answers, static_cast<uint32_t>(Call.CountArg(1)));
  // Another answer than those of the list, a time limit or an event that stopped waiting: failed.
  if (!Session.Check(Call.Name(), code, TExpect::Alternative)) return false;
  Session.Console().Out("answer: " + AnswerText(code, answers));
  return true;
}

bool RunModemCommand(TSession& Session, const TCommandCall& Call) {
  const std::string answers = Call.HasArg(1) ? Call.Arg(1) : "OK";
  const int32_t code = Session.Modem().Command(Call.Arg(0), answers);
  if (!Session.Check(Call.Name(), code, TExpect::AnyAnswer)) return false;
  // A code of 0 passes the check but names no alternative, so there is no answer to print.
  if (code != 0) Session.Console().Out("answer: " + AnswerText(code, answers));
  return true;
}

bool RunDataFax(TSession& Session, const TCommandCall& Call) {
  return Session.Check(Call.Name(), Session.Modem().SwitchToDataFax(Call.Arg(0)), TExpect::Zero);
}

}  // namespace vmodem
