#include "shell/links/LinkSettings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/rtl/Text.h"
#include "shell/links/IniFile.h"

namespace links {
namespace {

struct SettingKey {
  std::string_view section;
  std::string_view key;
  std::string LinkSettings::*field;
};

constexpr SettingKey kKeys[] = {
    {"Links", "ClickServerHost", &LinkSettings::ClickServerHost},
    {"Links", "PublisherId", &LinkSettings::PublisherId},
    {"Links", "BooksellerHost", &LinkSettings::BooksellerHost},
    {"Links", "AssociateTag", &LinkSettings::AssociateTag},
    {"Browser", "Command", &LinkSettings::browserCommand},
};

bool IsOwnSection(std::string_view section) {
  return rtl::SameText(section, "Links") || rtl::SameText(section, "Browser");
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

// A value goes into web addresses and a command line: a control character there (a NUL would cut
// the address short) is garbage. A tab separates words like a blank.
bool HasControlCharacter(std::string_view value) {
  return std::ranges::any_of(value, [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t') || code == 0x7F;
  });
}

// The file's text, or nothing when it does not exist; a read failure is added to warnings. Only a
// regular file is read: a named pipe would block the start until something writes to it, a device
// may never end.
std::optional<std::string> ReadFile(const std::string& path, std::vector<std::string>& warnings) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (const int error = errno; error != ENOENT)
      warnings.push_back(path + ": cannot be read: " + std::strerror(error));
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    warnings.push_back(path + ": cannot be read: " + std::strerror(EISDIR));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    warnings.push_back(path + ": cannot be read: not a regular file");
    return std::nullopt;
  }
  const std::string tooLarge = path + ": not read: larger than 1 MiB; the built-in settings are used";
  if (static_cast<uintmax_t>(status.st_size) > kMaxSettingsFileBytes) {
    warnings.push_back(tooLarge);
    return std::nullopt;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    if (const int error = errno; error != ENOENT)
      warnings.push_back(path + ": cannot be read: " + std::strerror(error));
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    text.append(buffer, count);
    if (text.size() > kMaxSettingsFileBytes) {  // it grew since the look at its size
      warnings.push_back(tooLarge);
      return std::nullopt;
    }
  }
  if (std::ferror(file.get())) {
    const int error = errno;
    warnings.push_back(path + ": cannot be read: " + std::strerror(error));
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string LinkSettingsPath() {
  // Relative values are invalid for the XDG base directories and must be ignored.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/velmora/shopping.conf";
  const std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config/velmora/shopping.conf";
}

LoadedLinkSettings LoadLinkSettings(const std::string& path) {
  LoadedLinkSettings loaded;
  if (path.empty()) return loaded;
  const std::optional<std::string> text = ReadFile(path, loaded.warnings);
  if (!text) return loaded;
  return LinkSettingsFromText(*text, path);
}

LoadedLinkSettings LinkSettingsFromText(std::string_view text, const std::string& path) {
  LoadedLinkSettings loaded;
  IniText ini = ParseIni(text, path);
  loaded.warnings = std::move(ini.skipped);
  for (const IniEntry& entry : ini.entries) {
    // Other sections may hold settings of other parts of the program.
    if (!IsOwnSection(entry.section)) continue;
    const auto key = std::ranges::find_if(kKeys, [&](const SettingKey& k) {
      return rtl::SameText(k.section, entry.section) && rtl::SameText(k.key, entry.key);
    });
    if (key == std::end(kKeys)) {
      loaded.warnings.push_back(path + ":" + std::to_string(entry.line) + ": skipped: unknown key '" +
                                entry.key + "' in [" + entry.section + "]");
      continue;
    }
    if (HasControlCharacter(entry.value)) {
      loaded.warnings.push_back(path + ":" + std::to_string(entry.line) +
                                ": skipped: control character in the value of '" + entry.key + "'");
      continue;
    }
    loaded.settings.*(key->field) = entry.value;
  }
  if (const size_t count = loaded.warnings.size(); count > kMaxSettingsWarnings) {
    loaded.warnings.resize(kMaxSettingsWarnings);
    loaded.warnings.push_back(path + ": " + std::to_string(count - kMaxSettingsWarnings) +
                              " more warnings not shown");
  }
  return loaded;
}

LoadedLinkSettings LoadLinkSettings() { return LoadLinkSettings(LinkSettingsPath()); }

}  // namespace links
