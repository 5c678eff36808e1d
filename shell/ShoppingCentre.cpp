#include "shell/ShoppingCentre.h"

#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "modem/drivers/ModemClasses.h"
#include "platform/browser/Browser.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DescriptorWatch.h"
#include "platform/vcl/VclClasses.h"
#include "shell/ShoppingPage.h"
#include "shell/WebLinks.h"
#include "shell/WindowSystemStart.h"
#include "shell/links/LinkSettings.h"
#include "shell/pages/PageTable.h"
#include "shell/texts.h"
#include "skin/SkinClasses.h"

namespace shell {
namespace {

bool IsSet(const char* Name) {
  const char* value = std::getenv(Name);
  return value && *value;
}

void SetProgramIdentity() {
  QCoreApplication::setApplicationName("velmora-shopping");
  QCoreApplication::setApplicationVersion(VELMORA_VERSION);
  // Lets the desktop match the windows with the desktop entry and its icon.
  QGuiApplication::setDesktopFileName("velmora-shopping");
  QIcon icon(":/assets/velmora.ico");
  icon.addFile(":/assets/velmora.png");
  QApplication::setWindowIcon(icon);
}

void LoadLinkSettings(std::ostream& Warnings) {
  const std::string path = links::LinkSettingsPath();
  links::LoadedLinkSettings loaded = links::LoadLinkSettings(path);
  for (const std::string& warning : loaded.Warnings) Warnings << warning << '\n';
  if (const std::string warning = BrowserCommandWarning(loaded.Settings, path); !warning.empty())
    Warnings << warning << '\n';
  ReportFailingBrowsers(path);
  UseLinkSettings(std::move(loaded.Settings));
}

// The pages place their own windows, which a Wayland compositor does not allow: on a Wayland session
// with XWayland they run as X11 windows, unless the user chose a platform.
void PreferXWayland() {
  if (!IsSet("QT_QPA_PLATFORM") && IsSet("WAYLAND_DISPLAY") && IsSet("DISPLAY"))
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

template <std::size_t Index>
void CreatePage(vcl::TApplication& Application) {
  TShoppingPage*& global = *PageDefinitions()[Index].global;
  global = nullptr;
  TTablePage<Index>* page = nullptr;
  Application.CreateForm(page);
  page->ConnectKeyboard();
  global = page;
}

template <std::size_t... Index>
void CreateCategoryPages(vcl::TApplication& Application, std::index_sequence<Index...>) {
  (CreatePage<Index + 1>(Application), ...);
}

}  // namespace

bool HasWindowSystem() { return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

void StartShoppingCentre(vcl::TApplication& Application, std::ostream& Warnings) {
  StartStoreFront(Application, Warnings);
  CreateCategoryPages(Application);
}

void StartStoreFront(vcl::TApplication& Application, std::ostream& Warnings) {
  // The modem library starts with the program, though the pages do not use it.
  modem::RegisterModemClasses();
  vcl::RegisterVclClasses();
  skin::RegisterSkinClasses();
  PreferXWayland();
  OpenWindowSystem([&] { Application.Initialize(); });
  // Browsers that end are collected by the event loop at once, not at the next click.
  browser::SetEndWatch(vcl::WatchUntilReadable);
  Application.SetTitle(std::string(texts::kTitle));
  SetProgramIdentity();
  LoadLinkSettings(Warnings);
  CreatePage<0>(Application);
}

void CreateCategoryPages(vcl::TApplication& Application) {
  CreateCategoryPages(Application, std::make_index_sequence<kPageCount - 1>{});
}

}  // namespace shell
