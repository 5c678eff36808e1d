#pragma once
// What every area of every page does: one row per area, the one place where a page's behaviour is
// written. The form definition places the area, gives it its picture and names its handler
// <Area>Click; ShoppingPage binds the fields and handlers from these rows. No Qt, so the artwork tool
// reads the same rows.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace shell {

class TShoppingPage;

enum class AreaAction {
  Picture,   // shows its picture; no handler
  GoTo,      // hides its page and shows the page named by target
  Quit,      // asks, then ends the program
  NotBuilt,  // a section that is not built yet: tells so
  WebLink,   // opens the area's row of the link table (links::FindLink)
};

struct PageArea {
  std::string_view name;  // the component in the form definition
  AreaAction action;
  std::string_view target{};  // GoTo: the page it shows
  // What its picture says; the accessible name of an area without a hint. Offers without a hint get
  // a merchant category that suits their page.
  std::string_view label{};
};

struct PageDefinition {
  std::string_view name;            // component name in the form definition, and the global below
  std::string_view className;       // the class name the form definition gives
  std::string_view form;            // asset path of the form definition
  TShoppingPage** global;           // where the created page is kept (shell::Store, ...)
  std::span<const PageArea> areas;  // every area, in the form definition's order
};

inline constexpr std::size_t kPageCount = 7;

// Store, the main window, first; then the order in which the pages are created.
std::span<const PageDefinition> PageDefinitions();

// Names compare without case, as component names do; nullptr for an unknown page.
const PageDefinition* FindPageDefinition(std::string_view name);

// The handler that an area's OnClick names: "Image2Click".
std::string HandlerName(const PageArea& area);

// The pages, created at start-up and owned by the application; null until then.
extern TShoppingPage* Store;
extern TShoppingPage* Book;
extern TShoppingPage* Home;
extern TShoppingPage* games;
extern TShoppingPage* Office;
extern TShoppingPage* Gifts;
extern TShoppingPage* Computer;

}  // namespace shell
