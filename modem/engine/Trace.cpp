// TVoiceModem: the byte trace. Characters of both directions are gathered into lines; a line ends at
// CR LF of one direction and is emitted with the direction of its last character.
#include <utility>

#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/engine/texts.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"

namespace modem {
namespace {

// A character below 32 shows as '#' and its code in decimal; every other one as itself.
void AppendTraceForm(std::string& Line, char C) {
  const auto code = static_cast<unsigned char>(C);
  if (code >= 32) {
    Line.push_back(C);
    return;
  }
  Line.push_back('#');
  if (code >= 10) Line.push_back(static_cast<char>('0' + code / 10));
  Line.push_back(static_cast<char>('0' + code % 10));
}

}  // namespace

void TVoiceModem::Trace(std::string_view Action, char C) {
  if (TraceWanted()) TraceChar(Action, C);
}

bool TVoiceModem::TraceWanted() { return InlineDataPath::TraceWanted(*this); }

bool TVoiceModem::TraceFileLogging() {
  const TModemProfile* profile = Profile();
  return profile && profile->ModemLogging;
}

void TVoiceModem::TraceChar(std::string_view Action, char C) {
  if (C == CR) {
    d_->tracePendingCR = true;  // never shown itself
    return;
  }
  if (C == LF) {
    if (!d_->tracePendingCR) {
      AppendTraceForm(d_->traceLine, C);
      d_->traceAction = Action;
    } else if (d_->traceAction == Action) {
      d_->tracePendingCR = false;
      EmitTraceLine();
    }
    // A CR of one direction and an LF of the other leave the line open.
    return;
  }
  if (d_->tracePendingCR) {
    d_->tracePendingCR = false;
    EmitTraceLine();
  }
  AppendTraceForm(d_->traceLine, C);
  if (d_->traceAction != Action) d_->traceAction = Action;
}

void TVoiceModem::EmitTraceLine() {
  // Taken out first: a trace handler that talks to the modem starts the next line.
  const std::string line = std::exchange(d_->traceLine, std::string());
  const std::string action = d_->traceAction;
  if (d_->traceFile) {
    const TModemProfile* profile = Profile();
    if (profile && profile->ModemLogging) d_->traceFile->WriteLine(line);
  }
  CallGuarded(texts::TracePrefix, OnTrace, action, line);
}

}  // namespace modem
