#pragma once
#include <string>

namespace rtl {

// True when Name is an existing file that is not a directory.
bool FileExists(const std::string& Name);

}  // namespace rtl
