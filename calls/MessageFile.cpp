/*
 * Builds a file name from the call's time and number and claims it by creating the file, so that
 * checking for a free name and taking it are one step.
 */
#include "calls/MessageFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/rtl/Numbers.h"

namespace calls {
namespace {

constexpr int kMostTries = 1000;

}  // namespace

std::optional<TMessageFile> ReserveMessageFile(const std::string& Dir, const std::string& Extension,
                                               rtl::TDateTime When, std::string_view Number,
                                               std::string& Why) {
  std::string stem = "message-" + rtl::FormatDateTime("yyyymmdd-hhnnss", When);
  std::string digits;
  for (const char c : Number)
    if ((c >= '0' && c <= '9') || c == '+') digits += c;
  if (!digits.empty()) stem += "-" + digits;
  // The first try has no suffix and later ones run from -2 to -1000.
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string name = stem + (n == 1 ? "" : "-" + rtl::IntToStr(n)) + "." + Extension;
    const std::string path = (std::filesystem::path(Dir) / name).string();
    // O_EXCL makes the open fail with EEXIST when the name exists, even as a symbolic link.
    rtl::UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.IsOpen()) return TMessageFile{path, std::move(file)};
    // Only a taken name is worth another try; other errors would most likely repeat.
    if (errno != EEXIST) {
      Why = path + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  Why = "every name for " + stem + " in " + Dir + " is taken";
  return std::nullopt;
}

}  // namespace calls
