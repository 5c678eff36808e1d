#pragma once
// The program entry's work once a window system is there, apart from main so that tests can run it.
// Main thread only.
#include <iosfwd>

namespace vcl {
class TApplication;
}

namespace shell {

// The environment variable that points the program at an asset folder (forms/, pictures/, skin.bmp,
// laid out as assets/ in the source tree) instead of the assets built into it: for development, to try
// an edited form definition or picture without a rebuild. Unset or empty: the built-in assets.
inline constexpr const char* kAssetFolderVariable = "VELMORA_ASSETS";

// Starts the Shopping Centre and runs it until it quits: 0. A start that fails (a form definition or
// picture that cannot be read) is written to diagnostics as "velmora-shopping: <error>", shown in the
// error box (the error's text, the title as caption, a stop icon) once the Qt application exists,
// and gives 1. The warnings of the settings file go to diagnostics too.
int RunShoppingCentre(vcl::TApplication& application, std::ostream& diagnostics);

}  // namespace shell
