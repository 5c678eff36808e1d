// TVoiceModem: the byte trace. Characters of both directions are gathered into lines; a line ends at
// CR LF of one direction and is emitted with the direction of its last character.
#include <utility>

#include "modem/engine/EngineTexts.h"
#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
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
    d_->TracePendingCr = true;  // never shown itself
    return;
  }
  if (C == LF) {
    if (!d_->TracePendingCr) {
      AppendTraceForm(d_->TraceLine, C);
      d_->TraceAction = Action;
    } else if (d_->TraceAction == Action) {
      d_->TracePendingCr = false;
      EmitTraceLine();
    }
    // A CR of one direction and an LF of the other leave the line open.
    return;
  }
  if (d_->TracePendingCr) {
    d_->TracePendingCr = false;
    EmitTraceLine();
  }
  AppendTraceForm(d_->TraceLine, C);
  if (d_->TraceAction != Action) d_->TraceAction = Action;
}

void TVoiceModem::EmitTraceLine() {
  // Taken out first: a trace handler that talks to the modem starts the next line.
  const std::string line = std::exchange(d_->TraceLine, std::string());
  const std::string action = d_->TraceAction;
  if (d_->TraceFile) {
    const TModemProfile* profile = Profile();
    if (profile && profile->ModemLogging) d_->TraceFile->WriteLine(line);
  }
  CallGuarded(texts::kTracePrefix, OnTrace, action, line);
}

}  // namespace modem
