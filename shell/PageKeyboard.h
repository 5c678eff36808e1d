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
  QWidget* widget;
  QAccessible::Role role;  // Button or Link
  QString name;            // what a screen reader says
};

// Makes the areas take the focus from the keyboard in reading order and names them; title names the
// window.
void MakeUsableByKeyboard(QWidget& window, const QString& title, std::vector<KeyboardArea> areas);

// Runs action, under the application's error handling, when keys are pressed while window is active.
void AddShortcut(QWidget& window, const QKeySequence& keys, std::function<void()> action);

// An area's accessible name: its hint on one line, else its label.
QString AccessibleNameOf(std::string_view hint, std::string_view label);

}  // namespace shell
