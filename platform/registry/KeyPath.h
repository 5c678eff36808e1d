#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// A key path as callers write it: names separated by '\'. A leading separator means "from the hive's
// root", otherwise the path is relative to the open key; empty names (repeated or trailing
// separators) are dropped.
struct KeyPath {
  bool fromRoot = false;
  std::vector<std::string> names;
};

KeyPath ParseKeyPath(std::string_view path);

}  // namespace registry
