#pragma once
// The commands of the voice path: device and compression selection, playing and recording files.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunDevice(TSession& Session, const TCommandCall& Call);
bool RunCompression(TSession& Session, const TCommandCall& Call);
bool RunPlay(TSession& Session, const TCommandCall& Call);
bool RunRecord(TSession& Session, const TCommandCall& Call);
// convert IN OUT [--format NAME] [--rate HZ]: no modem; the playing time of what was written.
bool RunConvert(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
