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

struct TShoppingPage::PageClass {
  std::deque<std::string> handlerNames;  // a deque keeps the names in place for the views below
  std::vector<classes::TFieldInfo> fields;
  std::vector<classes::TMethodInfo> methods;
  classes::TClassInfo info;
};

namespace {

std::logic_error TableError(const PageDefinition& Page, const PageArea& Area, std::string_view What) {
  return std::logic_error("page table: " + std::string(Page.Name) + "." + std::string(Area.Name) + " " +
                          std::string(What));
}

// Refuses a row that could only fail at the first click.
void CheckArea(const PageDefinition& Page, const PageArea& Area) {
  if (Area.Action == AreaAction::GoTo && !FindPageDefinition(Area.Target))
    throw TableError(Page, Area, "goes to the unknown page " + std::string(Area.Target));
  if (Area.Action == AreaAction::WebLink && !links::FindLink(Page.Name, Area.Name))
    throw TableError(Page, Area, "has no row in the link table");
}

}  // namespace

TShoppingPage::TShoppingPage(classes::TComponent* AOwner, const PageDefinition& Definition)
    : TForm(AOwner), definition_(Definition), areas_(Definition.Areas.size(), nullptr) {}

void TShoppingPage::BuildClass(PageClass& Class, const PageDefinition& Definition) {
  for (const PageArea& area : Definition.Areas) CheckArea(Definition, area);
  Class.fields.push_back(classes::props::ComponentField("CoolForm1", &TShoppingPage::CoolForm1));
  for (std::size_t i = 0; i < Definition.Areas.size(); ++i) {
    const PageArea& area = Definition.Areas[i];
    Class.fields.push_back({area.Name, [i](classes::TComponent& Instance, classes::TComponent* Child) {
                              auto* page = dynamic_cast<TShoppingPage*>(&Instance);
                              auto* image = dynamic_cast<vcl::TImage*>(Child);
                              if (!page || (Child && !image)) return false;
                              page->areas_[i] = image;
                              return true;
                            }});
    if (area.Action == AreaAction::Picture) continue;
    const std::string& handler = Class.handlerNames.emplace_back(HandlerName(area));
    Class.methods.push_back({handler, [&area](classes::TComponent& Instance) -> std::any {
                               auto* page = dynamic_cast<TShoppingPage*>(&Instance);
                               if (!page) return {};
                               return std::function<void(classes::TObject*)>(
                                   [page, &area](classes::TObject*) { page->Perform(area); });
                             }});
  }
  Class.info = classes::TClassInfo{.Name = Definition.Class,
                                   .Parent = &vcl::TForm::StaticClassInfo(),
                                   .Methods = Class.methods,
                                   .Fields = Class.fields};
}

const TShoppingPage::PageClass& TShoppingPage::ClassOf(const PageDefinition& Definition) {
  // Built in place on first use, once per page: the class's spans and names point into its own
  // members, and a map node never moves.
  static std::map<const PageDefinition*, PageClass> classes;
  const auto [entry, isNew] = classes.try_emplace(&Definition);
  if (isNew) {
    try {
      BuildClass(entry->second, Definition);
    } catch (...) {
      classes.erase(entry);
      throw;
    }
  }
  return entry->second;
}

const classes::TClassInfo& TShoppingPage::ClassInfo() const { return ClassOf(definition_).info; }

vcl::TImage* TShoppingPage::AreaImage(std::string_view Name) const {
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (rtl::SameText(definition_.Areas[i].Name, Name)) return areas_[i];
  return nullptr;
}

void TShoppingPage::ConnectKeyboard() {
  std::vector<KeyboardArea> keyboardAreas;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    const PageArea& area = definition_.Areas[i];
    if (!areas_[i] || area.Action == AreaAction::Picture) continue;
    const QAccessible::Role role =
        area.Action == AreaAction::WebLink ? QAccessible::Link : QAccessible::Button;
    keyboardAreas.push_back({areas_[i]->Widget(), role, AccessibleNameOf(areas_[i]->Hint(), area.Label)});
  }
  MakeUsableByKeyboard(*Widget(), vcl::ToQString(Caption()), std::move(keyboardAreas));
  AddShortcut(*Widget(), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { AskToQuit(); });
  if (!IsStoreFront()) AddShortcut(*Widget(), QKeySequence(Qt::Key_Escape), [this] { BackToStoreFront(); });
}

bool TShoppingPage::IsStoreFront() const { return &definition_ == &PageDefinitions().front(); }

void TShoppingPage::BackToStoreFront() { GoToPage(*this, **PageDefinitions().front().Global); }

// Closing the store front, the main window, ends the program; any other page ends it directly.
void TShoppingPage::AskToQuit() {
  QuitShopping(*this, IsStoreFront() ? TQuitEnding::CloseMainWindow : TQuitEnding::TerminateApplication);
}

void TShoppingPage::Perform(const PageArea& Area) {
  switch (Area.Action) {
    case AreaAction::Picture:
      break;
    case AreaAction::GoTo:
      GoToPage(*this, **FindPageDefinition(Area.Target)->Global);
      break;
    case AreaAction::Quit:
      AskToQuit();
      break;
    case AreaAction::NotBuilt:
      ShowNotBuiltNotice();
      break;
    case AreaAction::WebLink:
      OpenWebLink(definition_.Name, Area.Name);
      break;
  }
}

}  // namespace shell
