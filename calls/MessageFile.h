#pragma once
// The file of a recorded message, named by the date and time of the call and the caller's number.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/UniqueFd.h"

namespace calls {

struct TMessageFile {
  std::string Path;
  rtl::UniqueFd Fd;  // open for writing; the recording takes it over
};

// Creates a new, empty file in Dir for a message of When from Number:
// message-20261217-140500-5551234.EXT (only the number's digits and '+'; no number part without
// one), or message-20261217-140500-5551234-2.EXT and so on when that name is taken. It never opens an
// existing file: the file is created exclusively, so two machines sharing the folder never pick the
// same one. Nothing, with the system's reason in Why, when no file can be created.
std::optional<TMessageFile> ReserveMessageFile(const std::string& Dir, const std::string& Extension,
                                               rtl::TDateTime When, std::string_view Number,
                                               std::string& Why);

}  // namespace calls
