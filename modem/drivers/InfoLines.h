#pragma once
// Commands that answer with information lines before OK (AT+VSM=?, ATI3, AT+GMI): the command exchange
// passes over lines it does not know, so these read the answer themselves.
#include <string>
#include <vector>

namespace modem {

class TVoiceModem;

// Sends Cmd and collects the lines before OK (blank lines, the echo and what comes unasked, such as a
// ring, left out: as in the command exchange). False on ERROR (reported
// at level 3), when the modem stops answering, or when no OK comes within 64 lines or the profile's
// PortTimeOut in all (reported at level 3); Lines then holds what came.
bool QueryInfoLines(TVoiceModem& Modem, const std::string& Cmd, std::vector<std::string>& Lines);

}  // namespace modem
