#pragma once
// The commands that only tell or keep something: the drivers, the driver's lists, the profile, and
// the pause between commands. None of them talks to the modem.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

bool RunSleep(TSession& Session, const TCommandCall& Call);
bool RunDrivers(TSession& Session, const TCommandCall& Call);
// Asks the modem who it is and prints each answer and the driver --driver auto would choose.
bool RunIdentify(TSession& Session, const TCommandCall& Call);
bool RunDevices(TSession& Session, const TCommandCall& Call);
bool RunPlayDevices(TSession& Session, const TCommandCall& Call);
bool RunRecordDevices(TSession& Session, const TCommandCall& Call);
bool RunCompressions(TSession& Session, const TCommandCall& Call);
bool RunProfile(TSession& Session, const TCommandCall& Call);
bool RunSave(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
