// TVoiceModem: the command exchange (AT command lines and their expected answers).
#include "modem/engine/EngineTexts.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/CallerId.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"

namespace modem {

int32_t TVoiceModem::MatchAnswer(std::string_view Answer, std::string_view Expected) {
  if (Answer.empty()) return acEmpty;
  int32_t index = 0;
  std::string_view rest = Expected;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view alternative = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    // An empty alternative never matches, but it keeps its index.
    if (!alternative.empty() && Answer.starts_with(alternative)) return acUser + index;
    ++index;
  }
  return AnswerToCode(Answer);
}

bool TVoiceModem::KeptAsEvent(int32_t Code, const std::string& Line) {
  if (Code >= acRing1 && Code <= acRing) {
    QueueEvent(std::make_unique<TModemEvent>(evRing));
    return true;
  }
  // The application sees caller ID lines as they are read (OnReadString).
  return Code == acUnknown && IsCallerIdLine(Line);
}

int32_t TVoiceModem::Command(const std::string& Cmd, const std::string& Answers) {
  const int32_t seconds = Profile()->PortTimeOut;
  return Command(Cmd, Answers, seconds > 0 ? static_cast<uint32_t>(seconds) * 1000u : 0u);
}

int32_t TVoiceModem::Command(const std::string& Cmd, const std::string& Answers, uint32_t TimeOutMs) {
  DebugMsgFmt(2, texts::kCommandSent, Cmd, Answers);
  const int32_t delay = Profile()->CommandDelay;
  if (delay > 0) rtl::Sleep(static_cast<uint32_t>(delay));
  int32_t result = acUnknown;
  std::string line;
  // The limit bounds the whole exchange, not only each read: a modem that keeps sending lines that are
  // not the answer (RING after RING, DLE codes) cannot hold it for ever.
  const uint32_t limit = TimeOutMs;
  const uint32_t start = rtl::GetTickCount();
  // Its reads wait no longer than the exchange may take (AwaitRead); a nested exchange keeps its own.
  struct TExchangeLimit {
    TPrivate& D;
    const uint32_t Limit = D.ExchangeLimit;
    const uint32_t Start = D.ExchangeStart;
    ~TExchangeLimit() {
      D.ExchangeLimit = Limit;
      D.ExchangeStart = Start;
    }
  } restore{*d_};
  d_->ExchangeLimit = limit;
  d_->ExchangeStart = start;
  // A line that reached the length bound without its end (a modem still streaming data), or an
  // exchange past its time, ends without the flush, which would read for ever.
  const auto overlong = [&] {
    if (limit != 0 && rtl::TicksSince(start) >= limit) {
      DebugMsg(4, std::string(texts::kReadTimeOut));
      LastError = leTimeOut;
      return true;
    }
    if (line.size() < kMaxAnswerLength) return false;
    DebugMsg(4, std::string(texts::kInvalidAnswer));
    LastError = leUnexpectedAnswer;
    return true;
  };
  // After a read that timed out there is nothing to drain, or a modem that sends without end: the
  // drain would only add its own time-out.
  const auto readFailed = [&] {
    if (LastError != leTimeOut) Flush();
    return acUnknown;
  };
  if (!Cmd.empty()) {
    if (WriteStr(Cmd) != mrOk) {
      Flush();
      return acUnknown;
    }
    if (Profile()->CommandEcho) {
      for (;;) {
        if (ReadString(line) != mrOk) return readFailed();
        if (overlong()) return acUnknown;
        const int32_t code = MatchAnswer(line, Cmd);
        if (code == acUser) break;  // the echo
        if (KeptAsEvent(code, line)) continue;
        if (code == acUnknown || code == acError) {
          DebugMsg(4, std::string(code == acUnknown ? texts::kNoEcho : texts::kModemReturnedError));
          Flush();
          return acUnknown;
        }
        // An empty remainder after a DLE sequence or a known answer such as RING: the echo is still due.
      }
    }
    result = mrOk;
  }
  if (Answers.empty()) return result;
  for (;;) {
    if (ReadString(line) != mrOk) return readFailed();
    if (overlong()) return acUnknown;
    const int32_t code = MatchAnswer(line, Answers);
    if (!(code & acUser) && KeptAsEvent(code, line)) continue;
    if (code == acUnknown) {
      DebugMsg(4, std::string(texts::kInvalidAnswer));
      Flush();
      LastError = leUnexpectedAnswer;
      return acUnknown;
    }
    if (code == acError) {
      DebugMsg(4, std::string(texts::kModemReturnedError));
      Flush();
      return acUnknown;
    }
    if (code & acUser) return code;
    // A known answer that is not expected (a ringing telephone) or the rest of a line before a DLE.
  }
}

int32_t TVoiceModem::CommandFmt(std::string_view Fmt, const std::string& Answers,
                                std::span<const rtl::FormatArg> Args) {
  try {
    return Command(rtl::VFormat(Fmt, Args), Answers);
  } catch (const std::exception&) {
    DebugMsg(4, std::string(texts::kInvalidCommandFormat));
    LastError = leFormat;
    return acUnknown;
  }
}

}  // namespace modem
