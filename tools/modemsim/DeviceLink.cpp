/*
 * Creates a symbolic link on construction and takes it down once, through Remove or the
 * destructor, whichever comes first.
 */
#include "tools/modemsim/DeviceLink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace modemsim {

namespace {

std::string LinkTarget(const std::string& path) {
  char buffer[4096];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  // readlink adds no terminating null, so the length bounds the string.
  return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

DeviceLink::DeviceLink(std::string path, std::string target)
    : path_(std::move(path)), target_(std::move(target)) {
  struct stat info {};
  // lstat looks at the link itself, so a dangling one is replaced too; a regular file stays and
  // makes symlink fail.
  if (::lstat(path_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) ::unlink(path_.c_str());
  if (::symlink(target_.c_str(), path_.c_str()) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot create link " + path_);
  }
  present_ = true;
}

DeviceLink::~DeviceLink() { Remove(); }

void DeviceLink::Remove() {
  if (!present_) return;
  present_ = false;
  // Another run may have taken the name over since; its link is not ours to remove.
  if (LinkTarget(path_) == target_) ::unlink(path_.c_str());
}

}  // namespace modemsim
