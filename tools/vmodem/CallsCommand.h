#pragma once
// vmodem calls [--since DATE] [--json]: the answering machine's call log, oldest first.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunCalls(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
