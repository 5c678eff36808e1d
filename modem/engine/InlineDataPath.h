#pragma once
// The byte path of the library's own loops, inline: a recording reads every byte through Read, an answer
// line every character through ReadChar, and the stream loops ask ProcessEvents for every byte. It reads
// the private state of the voice modem and of its port, so it is here, in a header that is never
// installed; TVoiceModem's Read, ReadChar, ProcessEvents, Port and TraceWanted are the same code out of
// line, for applications.
#include <cstdint>

#include "modem/engine/VoiceModemPrivate.h"
#include "modem/engine/texts.h"
#include "modem/support/CommPortPrivate.h"

namespace modem {

struct InlineDataPath {
  /// TVoiceModem::Port: the linked port, or a new one.
  static TModemPort* Port(TVoiceModem& Modem) { return Modem.d_->port ? Modem.d_->port : Modem.CreatePort(); }

  /// TModemPort::Read for one byte taken before; the rest of the cases out of line.
  [[gnu::always_inline]] static int32_t PortRead(TModemPort& Port, void* Buffer, int32_t Count) {
    TCustomCommPort::TPrivate& port = *static_cast<TCustomCommPort&>(Port).d_;
    if (Count == 1 && port.takenNext != port.takenEnd) {
      *static_cast<uint8_t*>(Buffer) = port.taken[port.takenNext++];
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
  static int32_t ReadDone(TVoiceModem& Modem, void* Buffer, int32_t Count) {
    if (Modem.OnRead) Modem.ReportRead(Buffer, Count);
    Modem.Yield();
    Modem.LastError = leNone;
    return Count;
  }

  /// TVoiceModem::ReadChar.
  [[gnu::always_inline]] static int32_t ReadChar(TVoiceModem& Modem, char& C) {
    if (Read(Modem, &C, 1) < 0) return mrFailed;
    if (TraceWanted(Modem)) Modem.Trace(texts::TraceRecv, C);
    if (Modem.OnReadChar) Modem.ReportReadChar(C);
    Modem.LastError = leNone;
    return mrOk;
  }

  /// TVoiceModem::TraceWanted.
  static bool TraceWanted(TVoiceModem& Modem) {
    return Modem.OnTrace || (Modem.d_->traceFile && Modem.TraceFileLogging());
  }

  /// TVoiceModem::ProcessEvents: an empty ring is answered without taking from it, with the same outcome.
  static int32_t ProcessEvents(TVoiceModem& Modem) {
    if (Modem.d_->ring.Count() != 0) return Modem.HandleQueuedEvents();
    Modem.LastError = leNone;
    return mrOk;
  }
};

}  // namespace modem
