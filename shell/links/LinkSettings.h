#pragma once
// The settings of the web links and the browser command, read from an INI file:
//   [Links]    ClickServerHost, PublisherId, BooksellerHost, AssociateTag
//   [Browser]  Command
// Section and key names compare without case. A missing file or key keeps the built-in default; so
// does a value with a control character in it (a tab aside), which is reported like a skipped line.
// Only a regular file is read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace links {

struct LinkSettings {
  std::string ClickServerHost = "clickserver.example.com";
  std::string PublisherId = "VELMORA";
  std::string BooksellerHost = "bookseller.example.com";
  std::string AssociateTag = "velmora-20";
  std::string browserCommand = "xdg-open";  // split into words by browser::SplitCommand
};

// A larger file is not read (one warning, the defaults); more warnings than this are cut to this many
// and a line that counts the rest.
inline constexpr size_t kMaxSettingsFileBytes = 1 << 20;
inline constexpr size_t kMaxSettingsWarnings = 20;

struct LoadedLinkSettings {
  LinkSettings settings;
  // Lines that were skipped and a file that could not be read, ready for stderr:
  // "<path>:7: skipped: not a key = value line".
  std::vector<std::string> warnings;
};

// $XDG_CONFIG_HOME/velmora/shopping.conf, or ~/.config/velmora/shopping.conf when XDG_CONFIG_HOME
// is unset, empty or relative. Empty when there is no home directory either.
std::string LinkSettingsPath();

// Reads the file at path; a file that does not exist is not a warning. An empty path gives the
// defaults.
LoadedLinkSettings LoadLinkSettings(const std::string& path);
// The settings a file holding text would give; path names it in the warnings.
LoadedLinkSettings LinkSettingsFromText(std::string_view text, const std::string& path);
// Reads the file at LinkSettingsPath().
LoadedLinkSettings LoadLinkSettings();

}  // namespace links
