#pragma once
// What a call handler needs from the program that hosts it: the voice modem with its session (the
// port opened and recovered, the profile set up), where to report, whether to stop, and playing and
// recording files on the line. vmodem's session and each line of the service implement it.
//
// Threads: a host and its handler run on one thread, the thread that owns the voice modem.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "modem/engine/ModemEvent.h"
#include "modem/engine/VoiceModem.h"
#include "platform/rtl/UniqueFd.h"

namespace calls {

// The result a step expects from its modem operation.
enum class TExpect {
  Zero,           // 0
  Stopped,        // 0x4D00: the operations that end only when they are stopped
  ZeroOrStopped,  // played to the end, or stopped by an event or a time limit
  AnswerOk,       // 0x200A, the answer code of "OK"
  Alternative,    // 0x1000 + i: alternative i of the expected answers
  AnyAnswer,      // an alternative, or 0 when no answer was expected
};

struct TRecording {
  int32_t Result = 0;     // 0, or -1 when the recording ended badly
  int64_t Bytes = 0;      // the modem's bytes the file holds, also after a failure
  int32_t Ms = 0;         // their playing time
  bool Reported = false;  // the failure has been told
};

class TCallHost {
 public:
  using TEventObserver = std::function<void(int32_t Event, const modem::TEventData& Data, int32_t& Result)>;

  virtual ~TCallHost() = default;

  virtual modem::TVoiceModem& Modem() = 0;
  // Whether a driver drives a real modem (not the null driver of a plain port).
  virtual bool DrivesModem() = 0;
  // Whether the port reported that the line went away.
  virtual bool ModemLost() const = 0;
  // Whether the host asked the handler to stop (an interrupt, the service ending).
  virtual bool StopRequested() const = 0;

  // What happens on the line, for whoever watches ("call 3: answered").
  virtual void Tell(std::string_view Line) = 0;
  // What the handler waits for ("waiting for a call"), shown while it waits; empty: it waits no more.
  virtual void Waiting(std::string_view Text) = 0;
  // Something went wrong that does not end the handler.
  virtual void Warn(std::string_view Line) = 0;
  // True when Result is what Expect asks for; otherwise reports that Step failed and why.
  virtual bool Check(std::string_view Step, int32_t Result, TExpect Expect) = 0;
  virtual void ReportFailure(std::string_view Step, std::string_view Why) = 0;
  // Hands the events still queued to the handlers (LastError stays).
  virtual void TakePendingEvents() = 0;
  // Sees every event before the modem's default handling; may set Result. Empty: none.
  virtual void SetEventObserver(TEventObserver Observer) = 0;
  // Whether the user chose the profile setting themselves (the handler leaves it alone then).
  virtual bool SettingGiven(std::string_view Name) const = 0;
  // Whether the line is off hook: a host that stops hangs up then.
  virtual void SetOffHook(bool OffHook) = 0;
  virtual bool OffHook() const = 0;

  // Plays File (WAV, RMD or the modem's bytes): 0 to the end, 0x4D00 stopped, -1 failed (reported).
  virtual int32_t Play(std::string_view Step, const std::string& File) = 0;
  // Records into File through Fd. Nothing when it could not start (reported).
  virtual std::optional<TRecording> Record(std::string_view Step, const std::string& File,
                                           rtl::UniqueFd Fd) = 0;
  // "12000 bytes, playing time 0:01.5".
  virtual std::string RecordingText(const TRecording& Recording) const = 0;
};

}  // namespace calls
