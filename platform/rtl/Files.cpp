/*
 * Tests for files and builds folder paths one level at a time, reporting failure by return value.
 */
#include "platform/rtl/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rtl {

bool FileExists(const std::string& Name) {
  struct stat st {};
  return !Name.empty() && ::stat(Name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool CreatePrivateFolders(const std::string& Dir, std::string& Why) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : std::filesystem::path(Dir)) {
    folder /= part;
    if (part.empty() || part == "/") continue;
    // EEXIST also covers a plain file of that name: in the middle of the path the next mkdir then
    // fails with ENOTDIR, at the end the stat below notices it.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) continue;
    Why = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // The last one may be a file of that name.
  struct stat st {};
  const int error = ::stat(Dir.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (error) Why = Dir + ": " + std::strerror(error);
  return error == 0;
}

}  // namespace rtl
