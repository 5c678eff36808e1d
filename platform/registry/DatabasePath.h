#pragma once
#include <string>

namespace registry {

// Where the registry lives: $VELMORA_REGISTRY when it is set and not empty, else
// $XDG_CONFIG_HOME/velmora/registry.db, where XDG_CONFIG_HOME defaults to ~/.config when it is unset,
// empty or relative (relative values are ignored, as the XDG base directory rules say).
std::string DefaultRegistryPath();
// Where vmodem's call log lives: $VELMORA_CALLLOG when it is set and not empty, else
// $XDG_DATA_HOME/velmora/calls.db, where XDG_DATA_HOME defaults to ~/.local/share likewise.
std::string DefaultCallLogPath();

}  // namespace registry
