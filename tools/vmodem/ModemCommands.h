#pragma once
// The commands that run one operation of the voice modem each: call control, modes, tones, waiting
// and plain AT commands.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunInit(TSession& Session, const TCommandCall& Call);
bool RunInitVoice(TSession& Session, const TCommandCall& Call);
bool RunVoiceOn(TSession& Session, const TCommandCall& Call);
bool RunVoiceOff(TSession& Session, const TCommandCall& Call);
bool RunRestoreVoice(TSession& Session, const TCommandCall& Call);
bool RunAnswer(TSession& Session, const TCommandCall& Call);
bool RunHangUp(TSession& Session, const TCommandCall& Call);
bool RunDial(TSession& Session, const TCommandCall& Call);
bool RunBeep(TSession& Session, const TCommandCall& Call);
bool RunDtmf(TSession& Session, const TCommandCall& Call);
bool RunWait(TSession& Session, const TCommandCall& Call);
bool RunWaitAnswer(TSession& Session, const TCommandCall& Call);
bool RunModemCommand(TSession& Session, const TCommandCall& Call);
bool RunDataFax(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
