#pragma once
// One page of the Shopping Centre, built from its row of the page table (pages/PageTable.h): the
// class name, the fields and the handler methods that its form definition binds by name all come
// from there. Closing the window through the window manager, and Ctrl+Q, ask to quit as the Quit area
// does; Escape on a category page goes back to the store front. Main thread only.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/classes/ClassInfo.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "shell/pages/PageTable.h"
#include "skin/CoolForm.h"

namespace shell {

class TShoppingPage : public vcl::TForm {
 public:
  TShoppingPage(classes::TComponent* owner, const PageDefinition& definition);

  // The page's own class: TStore, TBook, ... with a field per area and a handler per clickable area.
  const classes::TClassInfo& ClassInfo() const override;
  std::string_view DefinitionAsset() const override { return definition_.form; }
  const PageDefinition& Definition() const { return definition_; }

  // Bound by name when the form definition is read.
  skin::TCoolForm* CoolForm1 = nullptr;
  // The area's picture as bound by name; null for a name that is no area of this page.
  vcl::TImage* AreaImage(std::string_view name) const;

  // Once the form definition is read: the focus order, the names for screen readers and the
  // shortcuts (PageKeyboard.h).
  void ConnectKeyboard();

 protected:
  void CloseRequested() override { AskToQuit(); }

 private:
  struct PageClass;
  static const PageClass& ClassOf(const PageDefinition& definition);
  static void BuildClass(PageClass& pageClass, const PageDefinition& definition);
  void Perform(const PageArea& area);
  void AskToQuit();
  bool IsStoreFront() const;
  void BackToStoreFront();

  const PageDefinition& definition_;
  std::vector<vcl::TImage*> areas_;  // one per area row
};

// The page of row Index, for TApplication::CreateForm, which makes forms from their type.
template <std::size_t Index>
class TTablePage final : public TShoppingPage {
 public:
  explicit TTablePage(classes::TComponent* owner) : TShoppingPage(owner, PageDefinitions()[Index]) {}
};

}  // namespace shell
