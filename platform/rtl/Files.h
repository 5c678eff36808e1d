#pragma once
#include <string>

namespace rtl {

// True when Name is an existing file that is not a directory.
bool FileExists(const std::string& Name);

// Creates Dir and every missing folder above it with mode 0700 (folders that exist keep theirs), for
// the program's own data: settings, logs of calls. False with the system's text in Why ("<folder>:
// Permission denied") when one cannot be made; a Dir that exists already is success.
bool CreatePrivateFolders(const std::string& Dir, std::string& Why);

}  // namespace rtl
