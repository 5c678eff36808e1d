#pragma once
// Opening the window system without Qt's abort. Qt ends a program whose display cannot be opened or
// whose platform plugin cannot be loaded with a fatal message ("Reinstalling the application may fix
// this problem") and exit status 134; here that becomes one clear line on stderr naming the display
// or the plugin and what to do, and exit status 1. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace shell {

// Runs Open, which creates the Qt application. Qt's messages meanwhile are held back: on success they
// go on as usual; when Qt gives up, only the clear line is written and the process exits with 1.
void OpenWindowSystem(const std::function<void()>& open);

// The line for a start that Qt gave up, from the messages Qt wrote on the way.
std::string WindowSystemFailure(const std::vector<std::string>& qtMessages);

}  // namespace shell
