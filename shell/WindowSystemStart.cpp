/*
 * Catches what Qt writes while its application is being created. OpenWindowSystem installs Hold as
 * message handler and points held at its own local list. If creation succeeds, the list is
 * replayed through the previous handler; a fatal message instead makes Hold print one line from
 * WindowSystemFailure and exit.
 */
#include "shell/WindowSystemStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace shell {
namespace {

// Qt's context is not copyable; its strings are static.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

// Set only while OpenWindowSystem runs; Hold uses it unchecked.
std::vector<HeldMessage>* held = nullptr;

// An unset variable and an empty one both give an empty string.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held->push_back({type, context.file, context.line, context.function, context.category, text});
    return;
  }
  std::vector<std::string> messages;
  for (const HeldMessage& message : *held) messages.push_back(message.text.toStdString());
  // The fatal text was never held, so it is added last, after the messages that led up to it.
  messages.push_back(text.toStdString());
  const std::string line = WindowSystemFailure(messages) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);  // Qt is half made: no destructors, no atexit handlers
}

}  // namespace

std::string WindowSystemFailure(const std::vector<std::string>& qtMessages) {
  for (const std::string& message : qtMessages) {
    // A display failure anywhere in the list wins over the plugin wording below.
    if (message.find("could not connect to display") == std::string::npos) continue;
    const std::string display = Variable("DISPLAY");
    return "velmora-shopping: cannot open the display '" + display +
           "' (DISPLAY): no X server answers there. Start the program on a running desktop, set DISPLAY "
           "to its display, or run it without one: xvfb-run velmora-shopping";
  }
  const std::string platform = Variable("QT_QPA_PLATFORM");
  std::string reason;
  // Only the first matching message is quoted as the reason; with none, the line goes without one.
  for (const std::string& message : qtMessages) {
    if (message.find("Could not load the Qt platform plugin") != std::string::npos ||
        message.find("Could not find the Qt platform plugin") != std::string::npos) {
      reason = ": " + message;
      break;
    }
  }
  // With QT_QPA_PLATFORM=xcb this reads "the Qt platform plugin 'xcb' (QT_QPA_PLATFORM) cannot be
  // loaded".
  return "velmora-shopping: the Qt platform plugin " +
         (platform.empty() ? std::string("for this desktop") : "'" + platform + "' (QT_QPA_PLATFORM)") +
         " cannot be loaded" + reason +
         ". Check QT_QPA_PLATFORM (xcb on X11, wayland, offscreen) and that Qt's platform plugins are "
         "installed (Debian: qt6-qpa-plugins)";
}

void OpenWindowSystem(const std::function<void()>& open) {
  std::vector<HeldMessage> messages;
  held = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(Hold);
  try {
    open();
  } catch (...) {
    // Both must be undone before the list they lead to is destroyed. The held messages are
    // dropped.
    qInstallMessageHandler(previous);
    held = nullptr;
    throw;
  }
  // Restored before the replay, or the messages would come straight back to Hold.
  qInstallMessageHandler(previous);
  held = nullptr;
  for (const HeldMessage& message : messages) {
    const QMessageLogContext context(message.file, message.line, message.function, message.category);
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace shell
