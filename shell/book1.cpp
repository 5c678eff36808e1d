/*
 * Describes the TBook form to the class system and carries out its clicks. StaticClassInfo ties
 * the names of fields and handlers, as text, to the members of the class, so that they can be
 * found by name. One handler goes back to the store front, one quits, and the rest open a web link
 * chosen by page and area name. The handlers that change page or quit work on the global Book, not
 * on the instance they are called on.
 */
#include "shell/book1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

// Image1Click and Image2Click dereference this unchecked, so it must be set before either can run.
TBook* Book = nullptr;

// The tables are static because the returned info refers to them. They are built on the first
// call, and later calls return the same object.
const classes::TClassInfo& TBook::StaticClassInfo() {
  namespace props = classes::props;
  // Each string has to stay in step with its member: renaming one without the other breaks the
  // lookup by name, and the compiler does not notice.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &TBook::CoolForm1),
      props::ComponentField("Image1", &TBook::Image1),
      props::ComponentField("Image2", &TBook::Image2),
      props::ComponentField("Image3", &TBook::Image3),
      props::ComponentField("Image4", &TBook::Image4),
      props::ComponentField("Image5", &TBook::Image5),
      props::ComponentField("Image6", &TBook::Image6),
      props::ComponentField("Image7", &TBook::Image7),
      props::ComponentField("Image8", &TBook::Image8),
      props::ComponentField("Image9", &TBook::Image9),
      props::ComponentField("Image10", &TBook::Image10),
      props::ComponentField("Image11", &TBook::Image11),
      props::ComponentField("Image12", &TBook::Image12),
      props::ComponentField("Image13", &TBook::Image13),
      props::ComponentField("Image14", &TBook::Image14),
      props::ComponentField("Image15", &TBook::Image15),
      props::ComponentField("Image16", &TBook::Image16),
      props::ComponentField("Image17", &TBook::Image17),
      props::ComponentField("Image18", &TBook::Image18),
  };
  // Image3 has a field above but no row here, as it has no click handler. A new handler needs a
  // row in this table to be found by name.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image1Click", &TBook::Image1Click),
      props::Method("Image2Click", &TBook::Image2Click),
      props::Method("Image4Click", &TBook::Image4Click),
      props::Method("Image5Click", &TBook::Image5Click),
      props::Method("Image6Click", &TBook::Image6Click),
      props::Method("Image7Click", &TBook::Image7Click),
      props::Method("Image8Click", &TBook::Image8Click),
      props::Method("Image9Click", &TBook::Image9Click),
      props::Method("Image10Click", &TBook::Image10Click),
      props::Method("Image11Click", &TBook::Image11Click),
      props::Method("Image12Click", &TBook::Image12Click),
      props::Method("Image13Click", &TBook::Image13Click),
      props::Method("Image14Click", &TBook::Image14Click),
      props::Method("Image15Click", &TBook::Image15Click),
      props::Method("Image16Click", &TBook::Image16Click),
      props::Method("Image17Click", &TBook::Image17Click),
      props::Method("Image18Click", &TBook::Image18Click),
  };
  static const classes::TClassInfo info{
      .Name = "TBook", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// Both pages must exist at the click, since both globals are dereferenced.
void TBook::Image1Click(classes::TObject* /*Sender*/) { GoToPage(*Book, *Store); }

void TBook::Image2Click(classes::TObject* /*Sender*/) {
  // Ends the program directly, the ending that TShoppingPage too uses for pages other than the
  // store front.
  QuitShopping(*Book, TQuitEnding::TerminateApplication);
}

// From here on, each handler passes its own image name as the link's key. A handler that is copied
// or renumbered needs its string changed too, or it opens another area's link.
void TBook::Image4Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image4"); }

void TBook::Image5Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image5"); }

void TBook::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image6"); }

void TBook::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image7"); }

void TBook::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image8"); }

void TBook::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image9"); }

void TBook::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image10"); }

void TBook::Image11Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image11"); }

void TBook::Image12Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image12"); }

void TBook::Image13Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image13"); }

void TBook::Image14Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image14"); }

void TBook::Image15Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image15"); }

void TBook::Image16Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image16"); }

void TBook::Image17Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image17"); }

// The last link of the page; the names run from Image4 to Image18 without a gap.
void TBook::Image18Click(classes::TObject* /*Sender*/) { OpenWebLink("Book", "Image18"); }

}  // namespace shell
