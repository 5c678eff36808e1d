// TVoiceModem: the data channel. Every byte between the engine and the modem passes here; waiting is
// blocking on the port (AwaitModem) until it has something, with a Yield after each wait.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "modem/engine/EngineTexts.h"
#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/CommPort.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"

namespace modem {
namespace {

uint32_t Milliseconds(int32_t Value) { return Value > 0 ? static_cast<uint32_t>(Value) : 0; }

// What is left of Limit milliseconds since Start, as AwaitModem takes it; -1 for no limit (0).
int32_t LeftOf(uint32_t Limit, uint32_t Start) {
  if (Limit == 0) return -1;
  const uint32_t elapsed = rtl::TicksSince(Start);
  return elapsed >= Limit ? 0 : static_cast<int32_t>(std::min<uint32_t>(Limit - elapsed, INT32_MAX));
}

}  // namespace

// The profile and the port are read again after every Yield: a handler may have replaced them.

void TVoiceModem::ReportRead(const void* Buffer, int32_t Count) {
  CallGuarded(texts::kReadPrefix, OnRead, Buffer, Count);
}

int32_t TVoiceModem::ReadRefused(int32_t Result) {
  DebugMsg(4, std::string(texts::kReadFailed));
  LastError = lePortRefused;
  return Result;
}

// For applications; the library's own loops use the same path inline.
int32_t TVoiceModem::Read(void* Buffer, int32_t Count) { return InlineDataPath::Read(*this, Buffer, Count); }

int32_t TVoiceModem::ReadChar(char& C) { return InlineDataPath::ReadChar(*this, C); }

// Polled is what the first poll gave. The time-out is the profile's as the poll found it: nothing
// between the two can replace the profile.
int32_t TVoiceModem::AwaitRead(void* Buffer, int32_t Count, int32_t Polled) {
  if (Polled < 0) return ReadRefused(Polled);
  const uint32_t limit = Milliseconds(Profile()->PortTimeOut) * 1000u;
  const uint32_t start = rtl::GetTickCount();
  for (;;) {
    // Within a command exchange, no longer than the exchange may still take.
    int32_t left = LeftOf(limit, start);
    if (d_->ExchangeLimit != 0) {
      const int32_t exchangeLeft = LeftOf(d_->ExchangeLimit, d_->ExchangeStart);
      if (left < 0 || exchangeLeft < left) left = exchangeLeft;
    }
    if (left != 0) AwaitModem(left);
    if (WaitsCancelled) return WaitCancelled();
    if (left == 0) {
      DebugMsg(4, std::string(texts::kReadTimeOut));
      LastError = leTimeOut;
      return mrFailed;
    }
    const int32_t n = Port()->Read(Buffer, Count);
    if (n < 0) return ReadRefused(n);
    if (n > 0) return InlineDataPath::ReadDone(*this, Buffer, n);
  }
}

void TVoiceModem::ReportReadChar(char C) { CallGuarded(texts::kReadCharPrefix, OnReadChar, C); }

int32_t TVoiceModem::WaitCancelled() {
  DebugMsg(4, std::string(texts::kWaitCancelled));
  LastError = leCancelled;
  return mrFailed;
}

int32_t TVoiceModem::ReadString(std::string& S) {
  S.clear();
  // The characters of the line are gathered here and appended to S a piece at a time, which costs far
  // less than a push_back each; S has them all before anything else can look at it.
  char piece[64];
  size_t held = 0;
  const auto complete = [&] {
    if (held == 0) return;
    S.append(piece, held);
    held = 0;
  };
  // Takes a character of the line; true when the line has reached its bound (MaxAnswerLength is a
  // multiple of the piece).
  const auto take = [&](char C) {
    piece[held++] = C;
    if (held < sizeof piece) return false;
    complete();
    return S.size() >= kMaxAnswerLength;
  };
  const auto line = [&] {
    CallGuarded(texts::kReadStringPrefix, OnReadString, std::as_const(S));
    DebugMsgFmt(5, texts::kReadLine, S);
    return mrOk;
  };
  for (;;) {
    // While nobody watches the characters one by one, a run of them at once up to one that needs a look.
    InlineDataPath::TLineRun run;
    if (InlineDataPath::RunAhead(*this) && InlineDataPath::Unwatched(*this)) {
      complete();
      run = InlineDataPath::TakeRun(*this, S, kMaxAnswerLength - S.size(), kMaxAnswerLength);
      if (S.size() >= kMaxAnswerLength) return line();
      if (run.End == InlineDataPath::kNoEnd && run.Taken != 0) continue;
    }
    char c = static_cast<char>(run.End);
    if (run.End == InlineDataPath::kNoEnd && InlineDataPath::ReadChar(*this, c) != mrOk) {
      complete();
      return mrFailed;
    }
    // Every character that needs a look of its own is below the space.
    if (static_cast<unsigned char>(c) >= 0x20) [[likely]] {
      if (take(c)) return line();
      continue;
    }
    if (c == DLE) {
      complete();
      char code = 0;
      if (InlineDataPath::ReadChar(*this, code) != mrOk) return mrFailed;
      DebugMsgFmt(5, texts::kReadDle, code);
      HandleDLE(code);
      return mrOk;  // S keeps what came before the DLE
    }
    if (c == XON || c == XOFF) {
      DebugMsgFmt(3, texts::kUnexpectedByte, c);
      continue;
    }
    if (c != CR && c != LF && take(c)) return line();
    // A line ends at its line feed only; empty lines are skipped.
    if (c == LF && (held != 0 || !S.empty())) {
      complete();
      return line();
    }
  }
}

int32_t TVoiceModem::Write(const void* Buffer, int32_t Count) {
  const uint32_t limit = Milliseconds(Profile()->PortTimeOut) * 1000u;
  const char* position = static_cast<const char*>(Buffer);
  int32_t remaining = Count;
  bool waiting = false;
  uint32_t start = 0;
  for (;;) {
    if (WaitsCancelled) return WaitCancelled();
    if (waiting && limit != 0 && rtl::TicksSince(start) >= limit) break;
    if (remaining <= 0) break;
    const int32_t n = Port()->Write(position, remaining);
    if (n < 0) {
      DebugMsg(4, std::string(texts::kWriteFailed));
      LastError = lePortRefused;
      return mrFailed;
    }
    if (!waiting) {
      waiting = true;
      start = rtl::GetTickCount();
    }
    if (n > 0) {
      CallGuarded(texts::kWritePrefix, OnWrite, static_cast<const void*>(position), n);
      position += n;
      remaining -= n;
      Yield();
    } else {
      AwaitModem(LeftOf(limit, start), true);  // until the port takes data again
    }
  }
  if (remaining <= 0) {
    LastError = leNone;
    return mrOk;
  }
  DebugMsg(4, std::string(texts::kWriteTimeOut));
  LastError = leTimeOut;
  return mrFailed;
}

int32_t TVoiceModem::WriteChar(char C) {
  if (Write(&C, 1) != mrOk) return mrFailed;
  Trace(texts::kTraceSend, C);
  CallGuarded(texts::kWriteCharPrefix, OnWriteChar, C);
  return mrOk;
}

int32_t TVoiceModem::WriteStr(const std::string& S) {
  DebugMsgFmt(5, texts::kWriteLine, S);
  if (Write(S.data(), static_cast<int32_t>(S.size())) != mrOk) return mrFailed;
  for (const char c : S) Trace(texts::kTraceSend, c);
  CallGuarded(texts::kWriteStrPrefix, OnWriteString, S);
  // The line end goes in a write of its own, traced and reported like any character.
  return WriteChar(CR);
}

int32_t TVoiceModem::Flush(uint32_t Timeout) {
  const uint32_t start = rtl::GetTickCount();
  // Draining until the modem is quiet ends after PortTimeOut at the latest: a modem that floods the
  // line is never quiet.
  const uint32_t limit = Timeout != 0 ? Timeout : Milliseconds(Profile()->PortTimeOut) * 1000u;
  std::string line;
  for (;;) {
    if (WaitsCancelled) return WaitCancelled();
    if (limit != 0 && rtl::TicksSince(start) >= limit) break;
    if (!Port()->InputPending()) {
      const uint32_t quiet =
          Milliseconds(Profile()->PortStatusDelay) + Milliseconds(Profile()->PortReadDelay);
      const uint32_t since = rtl::GetTickCount();
      while (!Port()->InputPending() && rtl::TicksSince(since) < quiet && !WaitsCancelled)
        AwaitModem(LeftOf(quiet, since));
      if (!Port()->InputPending()) {
        if (Timeout == 0) break;
        continue;
      }
    }
    char c = 0;
    if (Read(&c, 1) != 1) return mrFailed;
    Trace(texts::kTraceRecv, c);
    CallGuarded(texts::kFlushCharPrefix, OnFlushChar, c);
    if (c == LF || c == CR) {
      if (!line.empty()) {
        DebugMsgFmt(5, texts::kFlushLine, line);
        CallGuarded(texts::kFlushStringPrefix, OnFlushString, std::as_const(line));
      }
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The last, unfinished line is logged but not reported as a line.
  if (!line.empty()) DebugMsgFmt(5, texts::kFlushLine, line);
  return mrOk;
}

}  // namespace modem
