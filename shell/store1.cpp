/*
 * Describes the main page to the class system and reacts to clicks on its pictures.
 * StaticClassInfo pairs the component and handler names used by the form definition with the
 * members of TStore, so a click named there can reach its method. Each handler then passes
 * straight on to a shared page action: change page, tell that a section is not built, quit, or
 * open a web link. The page handlers dereference the global page pointers, so the pages have to
 * exist before a click arrives.
 */
#include "shell/store1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/book1.h"
#include "shell/computer1.h"
#include "shell/games1.h"
#include "shell/gifts1.h"
#include "shell/home1.h"
#include "shell/office1.h"

namespace shell {

TStore* Store = nullptr;

const classes::TClassInfo& TStore::StaticClassInfo() {
  namespace props = classes::props;
  // The strings are the link to the form definition: renaming a component there means changing its
  // string here, whatever the member is called.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &TStore::CoolForm1),
      props::ComponentField("Image1", &TStore::Image1),
      props::ComponentField("Image2", &TStore::Image2),
      props::ComponentField("Image3", &TStore::Image3),
      props::ComponentField("Image4", &TStore::Image4),
      props::ComponentField("Image5", &TStore::Image5),
      props::ComponentField("Image6", &TStore::Image6),
      props::ComponentField("Image7", &TStore::Image7),
      props::ComponentField("Image8", &TStore::Image8),
      props::ComponentField("Image9", &TStore::Image9),
      props::ComponentField("Image10", &TStore::Image10),
      props::ComponentField("Image11", &TStore::Image11),
      props::ComponentField("Image12", &TStore::Image12),
      props::ComponentField("Image13", &TStore::Image13),
      props::ComponentField("Image14", &TStore::Image14),
      props::ComponentField("Image15", &TStore::Image15),
  };
  // The list starts at Image2Click because Image1 only shows its picture and has no handler.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &TStore::Image2Click),
      props::Method("Image3Click", &TStore::Image3Click),
      props::Method("Image4Click", &TStore::Image4Click),
      props::Method("Image5Click", &TStore::Image5Click),
      props::Method("Image6Click", &TStore::Image6Click),
      props::Method("Image7Click", &TStore::Image7Click),
      props::Method("Image8Click", &TStore::Image8Click),
      props::Method("Image9Click", &TStore::Image9Click),
      props::Method("Image10Click", &TStore::Image10Click),
      props::Method("Image11Click", &TStore::Image11Click),
      props::Method("Image12Click", &TStore::Image12Click),
      props::Method("Image13Click", &TStore::Image13Click),
      props::Method("Image14Click", &TStore::Image14Click),
      props::Method("Image15Click", &TStore::Image15Click),
  };
  // The info refers to the two arrays above instead of holding the entries itself, so they are
  // static as well and outlive the call.
  static const classes::TClassInfo info{
      .Name = "TStore", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// The page to hide comes first and the page to show second; swapping them would hide Book and show
// Store.
void TStore::Image2Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *Book); }

void TStore::Image3Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *games); }

void TStore::Image4Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *Home); }

void TStore::Image5Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *Office); }

void TStore::Image6Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *Computer); }

void TStore::Image7Click(classes::TObject* /*Sender*/) { GoToPage(*Store, *Gifts); }

// Image8 to Image13 all give this same notice. When one of these sections is built, its handler
// here and its row in the page table have to change together.
void TStore::Image8Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image9Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image10Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image11Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image12Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image13Click(classes::TObject* /*Sender*/) { ShowNotBuiltNotice(); }

void TStore::Image14Click(classes::TObject* /*Sender*/) {
  // The ending is chosen by the caller; Store is the main window, so it passes CloseMainWindow.
  QuitShopping(*Store, TQuitEnding::CloseMainWindow);
}

// Page and area name together pick the row of the link table, so both strings have to match that
// row.
void TStore::Image15Click(classes::TObject* /*Sender*/) { OpenWebLink("Store", "Image15"); }

}  // namespace shell
