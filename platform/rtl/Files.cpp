#include "platform/rtl/Files.h"

#include <sys/stat.h>

namespace rtl {

bool FileExists(const std::string& Name) {
  struct stat st {};
  return !Name.empty() && ::stat(Name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace rtl
