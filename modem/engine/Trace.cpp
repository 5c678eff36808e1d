// TVoiceModem: the byte trace. Characters of both directions are gathered into lines; a line ends at
// CR LF of one direction and is emitted with the direction of its last character.
#include <utility>

#include "modem/engine/VoiceModem.h"
#include "modem/engine/texts.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"

namespace modem {
namespace {

constexpr char CR = 0x0D;
constexpr char LF = 0x0A;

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

bool TVoiceModem::TraceFileLogging() {
  const TModemProfile* profile = Profile();
  return profile && profile->ModemLogging;
}

void TVoiceModem::TraceChar(std::string_view Action, char C) {
  if (C == CR) {
    tracePendingCR_ = true;  // never shown itself
    return;
  }
  if (C == LF) {
    if (!tracePendingCR_) {
      AppendTraceForm(traceLine_, C);
      traceAction_ = Action;
    } else if (traceAction_ == Action) {
      tracePendingCR_ = false;
      EmitTraceLine();
    }
    // A CR of one direction and an LF of the other leave the line open.
    return;
  }
  if (tracePendingCR_) {
    tracePendingCR_ = false;
    EmitTraceLine();
  }
  AppendTraceForm(traceLine_, C);
  if (traceAction_ != Action) traceAction_ = Action;
}

void TVoiceModem::EmitTraceLine() {
  // Taken out first: a trace handler that talks to the modem starts the next line.
  const std::string line = std::exchange(traceLine_, std::string());
  const std::string action = traceAction_;
  if (traceFile_) {
    const TModemProfile* profile = Profile();
    if (profile && profile->ModemLogging) traceFile_->WriteLine(line);
  }
  CallGuarded(texts::TracePrefix, OnTrace, action, line);
}

}  // namespace modem
