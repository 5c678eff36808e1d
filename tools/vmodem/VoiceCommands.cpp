/*
 * Runs the commands that choose a device or compression and that play, record or convert sound. A
 * runner takes its words from the call, leaves the work to the modem or a voice helper, and
 * returns whether it succeeded, which decides if TSession::Run goes on. Modem results pass through
 * Session.Check with the outcome the command accepts, while convert uses no modem and turns
 * exceptions into a reported failure.
 */
#include "tools/vmodem/CommandRunners.h"

#include <optional>

#include "modem/engine/Results.h"
#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/Format.h"
#include "session/ProgressBar.h"
#include "session/VoiceTransfer.h"
#include "tools/vmodem/Session.h"

namespace vmodem {

bool RunDevice(TSession& Session, const TCommandCall& Call) {
  modem::TVoiceModem& modem = Session.Modem();
  // CheckCalls passes over names while there is no driver, so a name may be looked up here for the
  // first time.
  return Session.Check(Call.Name(), modem.SetDevice(modem.DeviceFromName(Call.Arg(0))), TExpect::Zero);
}

bool RunCompression(TSession& Session, const TCommandCall& Call) {
  modem::TVoiceModem& modem = Session.Modem();
  const std::optional<modem::voice::TLineFormat> format = Session.SelectCompression(
      Call.Name(), modem.CompressionFromName(Call.Arg(0)), Call.CountArg(1), Call.CountArg(2));
  if (!format) return false;
  // Shows the values that SelectCompression returned, not the words of the call, because the rate
  // and bits may have been left out there.
  Session.Console().Out(rtl::Format("compression: %s, %d samples/s, %d bits/sample",
                                    modem.CompressionName(format->Compression), format->SampleRate,
                                    format->BitsPerSample));
  return true;
}

bool RunPlay(TSession& Session, const TCommandCall& Call) {
  const int32_t result = session::PlayVoice(Session, Call.Name(), Call.Arg(0));
  // A stopped playback counts as success, so the commands after play still run.
  if (!Session.Check(Call.Name(), result, TExpect::ZeroOrStopped)) return false;
  if (result == modem::mrStopped) Session.Console().Out("play: stopped before the end");
  return true;
}

bool RunRecord(TSession& Session, const TCommandCall& Call) {
  const std::optional<session::TRecording> recording =
      session::RecordVoice(Session, Call.Name(), Call.Arg(0));
  if (!recording) return false;
  // What arrived is kept and told also when the recording ended badly.
  Session.Console().Out("recorded " + Call.Arg(0) + ": " + session::RecordingText(*recording));
  // Leaves before Check, so a recording marked as reported does not go through it as well.
  if (recording->Reported) return false;
  return Session.Check(Call.Name(), recording->Result, TExpect::Zero);
}

bool RunConvert(TSession& Session, const TCommandCall& Call) {
  modem::voice::TConvertOptions options;
  if (const std::string* format = Call.Option("--format"))
    options.Format = modem::voice::FindVoiceFormat(*format);
  // A missing --rate is passed on as 0.
  options.SampleRate = Call.CountOption("--rate", 0);
  try {
    const double seconds = modem::voice::ConvertSoundFile(Call.Arg(0), Call.Arg(1), options);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s gives 1235.1 and so
    // 1235, where the cast alone would cut 1234.6 to 1234.
    Session.Console().Out("converted " + Call.Arg(0) + " to " + Call.Arg(1) + ": playing time " +
                          session::PlayingTime(static_cast<int32_t>(seconds * 1000 + 0.5)));
    return true;
  } catch (const std::exception& e) {
    // Caught here, a bad file is an ordinary failed command and does not reach main as an
    // unexpected failure.
    Session.ReportFailure(Call.Name(), e.what());
    return false;
  }
}

}  // namespace vmodem
