// TModemSession's logs: the debug log and the byte trace (--log, --trace), and the debug messages on
// the console by verbosity.
#include <string_view>

#include "modem/drivers/DriverTexts.h"
#include "modem/support/ModemLogFile.h"
#include "platform/rtl/EscapedText.h"
#include "session/ModemSession.h"

namespace session {
namespace {

using modem::TVoiceModem;

// The names of the debug levels, as stderr shows them.
constexpr std::string_view kLevelNames[] = {"debug", "init", "command", "notice", "error", "detail"};

// Errors (level 4) end up in the line that reports the failure; -v shows them as they come.
bool Shown(int32_t Level, int Verbosity) {
  if (Level == 5) return Verbosity >= 2;
  return Verbosity >= 1;
}

}  // namespace

bool TModemSession::ChooseLogFiles() {
  const auto attach = [this](const std::string& FileName, std::string_view Title,
                             void (TVoiceModem::*Link)(modem::TModemLogFile*)) {
    if (FileName.empty()) return true;
    auto* log = new modem::TModemLogFile(root_.get());  // owned by root_
    log->SetFileName(FileName);
    log->Title = Title;
    log->AddDateTime = true;
    if (!log->Open()) {
      ReportFailure(Link == &TVoiceModem::SetLogFile ? "--log" : "--trace", log->OpenError());
      return false;
    }
    (modem_->*Link)(log);
    Profile().ModemLogging = true;
    return true;
  };
  return attach(options_.LogFile, "vmodem debug log", &TVoiceModem::SetLogFile) &&
         attach(options_.TraceFile, "vmodem byte trace", &TVoiceModem::SetTraceFile);
}

void TModemSession::ShowDebugMessage(int32_t Level, const std::string& Text) {
  // A driver that keeps the null driver's Init and InitVoice reports their call at level 4; it only
  // means that the modem needs no initialisation of its own.
  if (Level == 4 && (Text == modem::texts::kNoModemInit || Text == modem::texts::kNoModemInitVoice) &&
      DrivesModem())
    Level = 3;
  if (Level == 4) lastErrorReport_ = rtl::EscapedText(Text);
  if (!Shown(Level, options_.Verbosity)) return;
  const std::string_view name = Level >= 1 && Level <= 5 ? kLevelNames[Level] : kLevelNames[0];
  console_.Err(std::string(name) + ": " + rtl::EscapedText(Text));
}

}  // namespace session
