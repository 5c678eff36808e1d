#pragma once
// The file of a recorded message, named by the date and time of the call.
#include <optional>
#include <string>

#include "platform/rtl/DateTime.h"

namespace vmodem {

// Creates a new, empty file in Dir for a message of When: message-20261217-140500.EXT, or
// message-20261217-140500-2.EXT and so on when that name is taken. It never opens an existing file:
// the file is created exclusively, so two machines sharing the folder never pick the same one.
// Nothing, with the system's reason in Why, when no file can be created.
std::optional<std::string> ReserveMessageFile(const std::string& Dir, const std::string& Extension,
                                              rtl::TDateTime When, std::string& Why);

}  // namespace vmodem
