#pragma once
// The byte path of the library's own loops, inline: a recording reads every byte through Read, an answer
// line every character through ReadChar, and the stream loops ask ProcessEvents for every byte. It reads
// the private state of the voice modem and of its port, so it is here, in a header that is never
// installed; TVoiceModem's Read, ReadChar, ProcessEvents, Port and TraceWanted are the same code out of
// line, for applications.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "modem/engine/EngineTexts.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/CommPortPrivate.h"
#include "modem/support/ControlBytes.h"

namespace modem {

struct InlineDataPath {
  /// TVoiceModem::Port: the linked port, or a new one.
  static TModemPort* Port(TVoiceModem& Modem) { return Modem.d_->Port ? Modem.d_->Port : Modem.CreatePort(); }

  /// TModemPort::Read for one byte taken before; the rest of the cases out of line.
  [[gnu::always_inline]] static int32_t PortRead(TModemPort& Port, void* Buffer, int32_t Count) {
    TCustomCommPort::TPrivate& port = *static_cast<TCustomCommPort&>(Port).d_;
    if (Count == 1 && port.TakenNext != port.TakenEnd) {
      *static_cast<uint8_t*>(Buffer) = port.Taken[port.TakenNext++];
      return 1;
    }
    return Port.Read(Buffer, Count);
  }

  /// TVoiceModem::Read: its first poll usually finds data.
  [[gnu::always_inline]] static int32_t Read(TVoiceModem& Modem, void* Buffer, int32_t Count) {
    const int32_t n = PortRead(*Port(Modem), Buffer, Count);
    if (n <= 0) return Modem.AwaitRead(Buffer, Count, n);
    return ReadDone(Modem, Buffer, n);
  }

  /// The end of a read that got Count bytes: OnRead, Yield.
  [[gnu::always_inline]] static int32_t ReadDone(TVoiceModem& Modem, void* Buffer, int32_t Count) {
    if (Modem.OnRead) Modem.ReportRead(Buffer, Count);
    Modem.Yield();
    Modem.LastError = leNone;
    return Count;
  }

  /// TVoiceModem::ReadChar.
  [[gnu::always_inline]] static int32_t ReadChar(TVoiceModem& Modem, char& C) {
    if (Read(Modem, &C, 1) < 0) return mrFailed;
    if (TraceWanted(Modem)) Modem.Trace(texts::kTraceRecv, C);
    if (Modem.OnReadChar) Modem.ReportReadChar(C);
    Modem.LastError = leNone;
    return mrOk;
  }

  /// TVoiceModem::TraceWanted.
  static bool TraceWanted(TVoiceModem& Modem) {
    return Modem.OnTrace || (Modem.d_->TraceFile && Modem.TraceFileLogging());
  }

  ///@{
  /// Answer lines without a call per character. While Unwatched, reading a character one at a time
  /// only hands it out and gives a Yield that finds nothing to do, so TakeRun may take a run of them
  /// at once: the characters the port holds (at most Most bytes) up to and with the first LF, DLE, DC1
  /// or DC3, which ends the run and is left to the caller (TLineRun::End; kNoEnd when the run stopped
  /// before one). The characters before it go to Line without their CRs (nothing beyond MaxLength
  /// characters). Each byte still gets its Yield when that has something to do: the run ends after
  /// such a byte, and its Yield is given. Taken 0: nothing was there, or the port is closed.
  static constexpr int kNoEnd = -1;
  struct TLineRun {
    size_t Taken = 0;
    int End = kNoEnd;
  };

  static bool Unwatched(TVoiceModem& Modem) {
    // An application's class may have its own Yield; then every character goes the way of ReadChar.
    return !Modem.OnRead && !Modem.OnReadChar && !TraceWanted(Modem) &&
           (Modem.d_->Yielding || !Modem.OnYield) && YieldIdle(Modem) && typeid(Modem) == typeid(TVoiceModem);
  }

  /// Whether a run could take something: the next byte is a line's character or a CR, or is still to be
  /// taken from the receive buffer. A DLE code on its own goes the way of ReadChar, which costs it less.
  static bool RunAhead(TVoiceModem& Modem) {
    const TCustomCommPort::TPrivate& state = *static_cast<TCustomCommPort&>(*Port(Modem)).d_;
    if (state.TakenNext == state.TakenEnd) return true;
    const uint8_t c = state.Taken[state.TakenNext];
    return c >= 0x20 || c == CR || ((kLookedAt >> c) & 1u) == 0;
  }

  static TLineRun TakeRun(TVoiceModem& Modem, std::string& Line, size_t Most, size_t MaxLength) {
    TModemPort& port = *Port(Modem);
    TCustomCommPort::TPrivate& state = *static_cast<TCustomCommPort&>(port).d_;
    if (state.TakenNext == state.TakenEnd) {
      if (!port.IsOpen()) return {};
      state.TakenEnd = port.TakeWaiting(state.Taken.data(), TCustomCommPort::kTakeSize);
      state.TakenNext = 0;
    }
    const char* const first = reinterpret_cast<const char*>(state.Taken.data() + state.TakenNext);
    const size_t held = std::min<size_t>(Most, state.TakenEnd - state.TakenNext);
    const auto keep = [&](size_t From, size_t To) {
      if (To > From && Line.size() < MaxLength)
        Line.append(first + From, std::min(To - From, MaxLength - Line.size()));
    };
    const std::atomic<bool>& pendingAny = Modem.d_->PendingAny;
    const std::atomic<bool>& woken = Modem.d_->Woken;
    TLineRun run;
    size_t kept = 0;  // the characters before it are in Line
    bool yieldDue = false;
    while (run.Taken < held && run.End == kNoEnd && !yieldDue) {
      const auto c = static_cast<unsigned char>(first[run.Taken++]);
      if (c < 0x20 && ((kLookedAt >> c) & 1u) != 0) {
        keep(kept, run.Taken - 1);
        kept = run.Taken;
        if (c != CR) run.End = c;
      }
      yieldDue = pendingAny.load(std::memory_order_relaxed) || woken.load(std::memory_order_relaxed);
    }
    keep(kept, run.Taken);
    state.TakenNext += static_cast<uint32_t>(run.Taken);
    if (yieldDue) Modem.Yield();
    if (run.Taken != 0) Modem.LastError = leNone;
    return run;
  }

  /// Yield has nothing to do unless a port error is pending or Wake was called (or OnYield is assigned).
  static bool YieldIdle(TVoiceModem& Modem) {
    return !Modem.d_->PendingAny.load(std::memory_order_relaxed) &&
           !Modem.d_->Woken.load(std::memory_order_relaxed);
  }

  /// The bytes a run looks at, as bits by their codes: CR (dropped), and LF, DLE, DC1 and DC3 (its end).
  static constexpr uint32_t kLookedAt = (1u << CR) | (1u << LF) | (1u << DLE) | (1u << XON) | (1u << XOFF);
  ///@}

  /// TVoiceModem::ProcessEvents: an empty ring is answered without taking from it, with the same outcome.
  static int32_t ProcessEvents(TVoiceModem& Modem) {
    if (Modem.d_->Ring.Count() != 0) return Modem.HandleQueuedEvents();
    Modem.LastError = leNone;
    return mrOk;
  }
};

}  // namespace modem
