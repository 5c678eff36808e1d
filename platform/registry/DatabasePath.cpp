/*
 * Works out the default database files from the environment: a variable naming the file wins, then
 * the XDG base folder, then a folder under the user's home.
 */
#include "platform/registry/DatabasePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace registry {
namespace {

// Unset and empty come out the same, so callers need one test.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Without HOME the folder comes from the user database, and failing that it is the file system
// root.
std::filesystem::path HomeFolder() {
  if (std::string home = Environment("HOME"); !home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

}  // namespace

std::string DefaultRegistryPath() {
  if (std::string explicitPath = Environment("VELMORA_REGISTRY"); !explicitPath.empty()) return explicitPath;
  std::filesystem::path config = Environment("XDG_CONFIG_HOME");
  // An empty path would also count as relative; both cases lead to the home folder.
  if (config.empty() || config.is_relative()) config = HomeFolder() / ".config";
  return (config / "velmora" / "registry.db").string();
}

std::string DefaultCallLogPath() {
  if (std::string explicitPath = Environment("VELMORA_CALLLOG"); !explicitPath.empty()) return explicitPath;
  std::filesystem::path data = Environment("XDG_DATA_HOME");
  if (data.empty() || data.is_relative()) data = HomeFolder() / ".local" / "share";
  return (data / "velmora" / "calls.db").string();
}

}  // namespace registry
