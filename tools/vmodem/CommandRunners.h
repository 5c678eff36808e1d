#pragma once
// The runners of vmodem's commands, for the command table; each file holds the commands of one topic.
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

class TSession;

// ModemCommands.cpp: one operation of the voice modem each: call control, modes, tones, waiting and
// plain AT commands.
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

// VoiceCommands.cpp: the voice path: device and compression selection, playing and recording files.
bool RunDevice(TSession& Session, const TCommandCall& Call);
bool RunCompression(TSession& Session, const TCommandCall& Call);
bool RunPlay(TSession& Session, const TCommandCall& Call);
bool RunRecord(TSession& Session, const TCommandCall& Call);
// convert IN OUT [--format NAME] [--rate HZ]: no modem; the playing time of what was written.
bool RunConvert(TSession& Session, const TCommandCall& Call);

// InfoCommands.cpp: what only tells or keeps something: the drivers, the driver's lists, the profile,
// the modem's identity, and the pause between commands.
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

// CallCommands.cpp: the call library's answering machine and call log.
// answering-machine: every call taken as voicemail (classed by the block and allow lists for the log).
bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call);
// calls [--since DATE] [--json]: the call log, oldest first.
bool RunCalls(TSession& Session, const TCommandCall& Call);
// The block and allow lists: block PATTERN [--note TEXT], allow PATTERN [--note TEXT], unlist PATTERN,
// lists [--json]. A change holds from the next call of every machine on that log, the service's included.
bool RunBlock(TSession& Session, const TCommandCall& Call);
bool RunAllow(TSession& Session, const TCommandCall& Call);
bool RunUnlist(TSession& Session, const TCommandCall& Call);
bool RunLists(TSession& Session, const TCommandCall& Call);

}  // namespace vmodem
