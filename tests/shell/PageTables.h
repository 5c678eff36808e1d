#pragma once
// What the pages must look like and do, written down independently of their form definitions: every
// window, every area with its bounds, picture size, cursor and hint, and every area's action.
#include <span>
#include <string_view>

namespace shell_test {

enum Cursor { Plain, Hand };  // Hand: the hand-point cursor and a click handler named <Area>Click

struct AreaRow {
  std::string_view Name;
  int Left, Top, Width, Height;
  int PictureWidth, PictureHeight;
  Cursor Pointer;
  std::string_view Hint;  // empty: no hint; otherwise shown, "\r\n" breaking lines
};

struct PageRow {
  std::string_view Name;  // the page's global and component name
  std::string_view Class;
  std::string_view Caption;
  int Left, Top, Width, Height;  // window position on the screen, client size
  std::string_view SkinHint;
  bool SkinShowsHints;
  std::span<const AreaRow> Areas;  // in stacking order
};

struct GoTo {
  std::string_view Area;
  std::string_view Target;
};

struct ActionRow {
  std::string_view Page;
  std::span<const GoTo> GoTos;
  std::string_view Quit;
  std::span<const std::string_view> Notices;
  std::span<const std::string_view> Links;
};

std::span<const PageRow> Pages();
const PageRow& PageTable(std::string_view Name);
std::span<const ActionRow> Actions();
const ActionRow& ActionsOf(std::string_view Page);

}  // namespace shell_test
