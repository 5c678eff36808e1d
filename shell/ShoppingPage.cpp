/*
 * Turns a row of the page table into a working form. ClassOf builds one class description per
 * definition, whose field setters fill areas_ while the form definition is bound and whose handler
 * methods return closures that end in Perform. Perform then sends a click on to page navigation,
 * quitting, a notice or a web link. areas_ runs parallel to definition_.areas, so one index serves
 * both. ConnectKeyboard relies on the images being bound already.
 */
#include "shell/ShoppingPage.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/classes/Properties.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/QtText.h"
#include "shell/PageActions.h"
#include "shell/PageKeyboard.h"
#include "shell/WebLinks.h"
#include "shell/links/LinkTable.h"

namespace shell {

// The spans in info view fields and methods, and the method names view handlerNames, so a filled
// object must not be copied or moved.
struct TShoppingPage::PageClass {
  std::deque<std::string> handlerNames;  // a deque keeps the names in place for the views below
  std::vector<classes::TFieldInfo> fields;
  std::vector<classes::TMethodInfo> methods;
  classes::TClassInfo info;
};

namespace {

std::logic_error TableError(const PageDefinition& page, const PageArea& area, std::string_view what) {
  return std::logic_error("page table: " + std::string(page.name) + "." + std::string(area.name) + " " +
                          std::string(what));
}

// Refuses a row that could only fail at the first click.
void CheckArea(const PageDefinition& page, const PageArea& area) {
  if (area.action == AreaAction::GoTo && !FindPageDefinition(area.target))
    throw TableError(page, area, "goes to the unknown page " + std::string(area.target));
  // Uses the same page and area names that Perform later hands to OpenWebLink, so a missing link
  // row shows up while the class is being built.
  if (area.action == AreaAction::WebLink && !links::FindLink(page.name, area.name))
    throw TableError(page, area, "has no row in the link table");
}

}  // namespace

// areas_ gets its full size here because the field setters write by index; a slot stays null until
// its image is bound.
TShoppingPage::TShoppingPage(classes::TComponent* owner, const PageDefinition& definition)
    : TForm(owner), definition_(definition), areas_(definition.areas.size(), nullptr) {}

void TShoppingPage::BuildClass(PageClass& pageClass, const PageDefinition& definition) {
  for (const PageArea& area : definition.areas) CheckArea(definition, area);
  pageClass.fields.push_back(classes::props::ComponentField("CoolForm1", &TShoppingPage::CoolForm1));
  for (std::size_t i = 0; i < definition.areas.size(); ++i) {
    const PageArea& area = definition.areas[i];
    pageClass.fields.push_back({area.name, [i](classes::TComponent& instance, classes::TComponent* child) {
                                  auto* page = dynamic_cast<TShoppingPage*>(&instance);
                                  auto* image = dynamic_cast<vcl::TImage*>(child);
                                  // A null child is accepted and clears the slot; a child that is
                                  // not a TImage is refused and leaves the slot as it was.
                                  if (!page || (child && !image)) return false;
                                  page->areas_[i] = image;
                                  return true;
                                }});
    // A picture is bound as a field but gets no handler, so a form definition cannot attach a
    // click to it by name.
    if (area.action == AreaAction::Picture) continue;
    const std::string& handler = pageClass.handlerNames.emplace_back(HandlerName(area));
    // Captures area by reference: the definition's rows must outlive the class description and
    // every closure made from it.
    pageClass.methods.push_back({handler, [&area](classes::TComponent& instance) -> std::any {
                                   auto* page = dynamic_cast<TShoppingPage*>(&instance);
                                   if (!page) return {};
                                   return std::function<void(classes::TObject*)>(
                                       [page, &area](classes::TObject*) { page->Perform(area); });
                                 }});
  }
  // Filled last, because adding to fields or methods afterwards could move their elements and
  // leave these spans dangling.
  pageClass.info = classes::TClassInfo{.Name = definition.className,
                                       .Parent = &vcl::TForm::StaticClassInfo(),
                                       .Methods = pageClass.methods,
                                       .Fields = pageClass.fields};
}

const TShoppingPage::PageClass& TShoppingPage::ClassOf(const PageDefinition& definition) {
  // Built in place on first use, once per page: the class's spans and names point into its own
  // members, and a map node never moves.
  static std::map<const PageDefinition*, PageClass> classes;
  const auto [entry, isNew] = classes.try_emplace(&definition);
  if (isNew) {
    try {
      BuildClass(entry->second, definition);
    } catch (...) {
      // try_emplace has already stored an empty entry. Left in place after a failure, it would
      // pass for a finished class on the next call; erased, the next call builds again and reports
      // the error again.
      classes.erase(entry);
      throw;
    }
  }
  return entry->second;
}

const classes::TClassInfo& TShoppingPage::ClassInfo() const { return ClassOf(definition_).info; }

vcl::TImage* TShoppingPage::AreaImage(std::string_view name) const {
  // Names are compared without case, as Pascal identifiers are.
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (rtl::SameText(definition_.areas[i].name, name)) return areas_[i];
  return nullptr;
}

void TShoppingPage::ConnectKeyboard() {
  std::vector<KeyboardArea> keyboardAreas;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    const PageArea& area = definition_.areas[i];
    // An area whose image was never bound has no widget to focus, so it is left out, as are plain
    // pictures.
    if (!areas_[i] || area.action == AreaAction::Picture) continue;
    const QAccessible::Role role =
        area.action == AreaAction::WebLink ? QAccessible::Link : QAccessible::Button;
    keyboardAreas.push_back({areas_[i]->Widget(), role, AccessibleNameOf(areas_[i]->Hint(), area.label)});
  }
  MakeUsableByKeyboard(*Widget(), vcl::ToQString(Caption()), std::move(keyboardAreas));
  AddShortcut(*Widget(), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { AskToQuit(); });
  if (!IsStoreFront()) AddShortcut(*Widget(), QKeySequence(Qt::Key_Escape), [this] { BackToStoreFront(); });
}

// Compares addresses, not contents, so definition_ must refer to the table's own row; a copy of
// the first row would not count as the store front.
bool TShoppingPage::IsStoreFront() const { return &definition_ == &PageDefinitions().front(); }

// The table holds the address of each page's global, so the page pointer is read at the moment of
// the call.
void TShoppingPage::BackToStoreFront() { GoToPage(*this, **PageDefinitions().front().global); }

// Closing the store front, the main window, ends the program; any other page ends it directly.
void TShoppingPage::AskToQuit() {
  QuitShopping(*this, IsStoreFront() ? QuitEnding::CloseMainWindow : QuitEnding::TerminateApplication);
}

void TShoppingPage::Perform(const PageArea& area) {
  switch (area.action) {
    case AreaAction::Picture:
      break;
    case AreaAction::GoTo:
      // The lookup result needs no test: CheckArea refused unknown targets before this handler
      // could exist.
      GoToPage(*this, **FindPageDefinition(area.target)->global);
      break;
    case AreaAction::Quit:
      AskToQuit();
      break;
    case AreaAction::NotBuilt:
      ShowNotBuiltNotice();
      break;
    case AreaAction::WebLink:
      OpenWebLink(definition_.name, area.name);
      break;
  }
}

}  // namespace shell
