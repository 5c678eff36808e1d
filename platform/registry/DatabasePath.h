#pragma once
#include <string>

namespace registry {

// Where the registry lives: $VELMORA_REGISTRY when it is set and not empty, else
// $XDG_CONFIG_HOME/velmora/registry.db, where XDG_CONFIG_HOME defaults to ~/.config when it is unset,
// empty or relative (relative values are ignored, as the XDG base directory rules say).
std::string DefaultRegistryPath();

}  // namespace registry
