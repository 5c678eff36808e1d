#pragma once
// Keyboard use and accessibility of a page's window: Tab and Shift+Tab go through its clickable areas
// in reading order (rows from the top, left to right in a row), Enter and Space click the focused one
// (the control widget does that), and each area and the window have accessible names and roles.
// Main thread only.
#include <QAccessible>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace shell {

struct KeyboardArea {
  QWidget* Widget;
  QAccessible::Role Role;  // Button or Link
  QString Name;            // what a screen reader says
};

// Makes the areas take the focus from the keyboard in reading order and names them; Title names the
// window.
void MakeUsableByKeyboard(QWidget& Window, const QString& Title, std::vector<KeyboardArea> Areas);

// Runs Action, under the application's error handling, when Keys are pressed while Window is active.
void AddShortcut(QWidget& Window, const QKeySequence& Keys, std::function<void()> Action);

// An area's accessible name: its hint on one line, else its label.
QString AccessibleNameOf(std::string_view Hint, std::string_view Label);

}  // namespace shell
