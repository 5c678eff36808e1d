#pragma once
// The block and allow lists in the call log: vmodem block PATTERN [--note TEXT], allow PATTERN
// [--note TEXT], unlist PATTERN, lists [--json]. A change holds from the next call of every machine on
// that log, the service's included.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunBlock(TSession& Session, const TCommandCall& Call);
bool RunAllow(TSession& Session, const TCommandCall& Call);
bool RunUnlist(TSession& Session, const TCommandCall& Call);
bool RunLists(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
