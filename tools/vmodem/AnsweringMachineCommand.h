#pragma once
// vmodem answering-machine: the call library's answering machine on the session's modem, every call
// taken as voicemail (classed by the block and allow lists for the log).
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
