#include "platform/registry/KeyPath.h"

namespace registry {

KeyPath ParseKeyPath(std::string_view path) {
  KeyPath parsed;
  parsed.fromRoot = !path.empty() && path.front() == '\\';
  while (!path.empty()) {
    const size_t separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    if (!name.empty()) parsed.names.emplace_back(name);
    if (separator == std::string_view::npos) break;
    path.remove_prefix(separator + 1);
  }
  return parsed;
}

}  // namespace registry
