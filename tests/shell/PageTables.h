#pragma once
// What the pages must look like and do, written down independently of their form definitions: every
// window, every area with its bounds, picture size, cursor and hint, and every area's action.
#include <span>
#include <string_view>

namespace shell_test {

enum Cursor { Plain, Hand };  // Hand: the hand-point cursor and a click handler named <Area>Click

struct AreaRow {
  std::string_view name;
  int left, top, width, height;
  int pictureWidth, pictureHeight;
  Cursor pointer;
  std::string_view hint;  // empty: no hint; otherwise shown, "\r\n" breaking lines
};

struct PageRow {
  std::string_view name;  // the page's global and component name
  std::string_view className;
  std::string_view caption;
  int left, top, width, height;  // window position on the screen, client size
  std::string_view skinHint;
  bool skinShowsHints;
  std::span<const AreaRow> areas;  // in stacking order
};

struct GoTo {
  std::string_view area;
  std::string_view target;
};

struct ActionRow {
  std::string_view page;
  std::span<const GoTo> goTos;
  std::string_view quit;
  std::span<const std::string_view> notices;
  std::span<const std::string_view> links;
};

std::span<const PageRow> Pages();
const PageRow& PageTable(std::string_view name);
std::span<const ActionRow> Actions();
const ActionRow& ActionsOf(std::string_view page);

}  // namespace shell_test
