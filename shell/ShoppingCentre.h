#pragma once
// The start of the Shopping Centre, shared by the program entry, its tests and its benchmark.
// Main thread only.
#include <iosfwd>

namespace vcl {
class TApplication;
}

namespace shell {

// Whether Qt has a window system to open: a display (X11 or Wayland), or a platform named in
// QT_QPA_PLATFORM. Without one, Qt would abort the program.
bool HasWindowSystem();

// Everything before the event loop, in this order: the voice-modem library's start-up
// (modem::RegisterModemClasses), the classes of the form definitions, the Qt application, the title, version
// and icon, the link settings (each warning of their file goes to warnings as a line of its own), and the
// seven pages of the page table in its order, each in its global (shell::Store, ...); Store, the first, is
// the main window. Errors of a form definition go on to the caller.
void StartShoppingCentre(vcl::TApplication& application, std::ostream& warnings);

// The same in two steps, for a quicker first frame: everything up to the store front, and then the
// six hidden category pages (LateStart.h runs them after the store front's first frame).
void StartStoreFront(vcl::TApplication& application, std::ostream& warnings);
void CreateCategoryPages(vcl::TApplication& application);

}  // namespace shell
