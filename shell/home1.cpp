/*
 * Ties the names in a form definition to the members of THome and says what a click on each area
 * does. StaticClassInfo publishes the components and handlers by name. A click then takes one of
 * three ways: to the Store page, out of the program, or to a web link looked up by page and area
 * name. The handlers work on the global Home and Store rather than on this, so both must be set
 * before a click arrives.
 */
#include "shell/home1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

THome* Home = nullptr;

// The two tables and info are function statics: built once, at the first call, and alive until the
// program ends, so the returned reference stays valid.
const classes::TClassInfo& THome::StaticClassInfo() {
  namespace props = classes::props;
  // The quoted name is what binds; the compiler checks the member pointer but not that the two
  // agree.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &THome::CoolForm1),
      props::ComponentField("Image1", &THome::Image1),
      props::ComponentField("Image2", &THome::Image2),
      props::ComponentField("Image3", &THome::Image3),
      props::ComponentField("Image4", &THome::Image4),
      props::ComponentField("Image5", &THome::Image5),
      props::ComponentField("Image6", &THome::Image6),
      props::ComponentField("Image7", &THome::Image7),
      props::ComponentField("Image8", &THome::Image8),
      props::ComponentField("Image9", &THome::Image9),
      props::ComponentField("Image10", &THome::Image10),
      props::ComponentField("Image11", &THome::Image11),
      props::ComponentField("Image12", &THome::Image12),
      props::ComponentField("Image13", &THome::Image13),
      props::ComponentField("Image14", &THome::Image14),
  };
  // Image1 is bound as a component but has no handler, so this list starts at Image2.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &THome::Image2Click),
      props::Method("Image3Click", &THome::Image3Click),
      props::Method("Image4Click", &THome::Image4Click),
      props::Method("Image5Click", &THome::Image5Click),
      props::Method("Image6Click", &THome::Image6Click),
      props::Method("Image7Click", &THome::Image7Click),
      props::Method("Image8Click", &THome::Image8Click),
      props::Method("Image9Click", &THome::Image9Click),
      props::Method("Image10Click", &THome::Image10Click),
      props::Method("Image11Click", &THome::Image11Click),
      props::Method("Image12Click", &THome::Image12Click),
      props::Method("Image13Click", &THome::Image13Click),
      props::Method("Image14Click", &THome::Image14Click),
  };
  static const classes::TClassInfo info{
      .Name = "THome", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// The two strings are the key of a row in the link table. With the default settings this row gives
// "/fs-bin/click?id=VELMORA&offerid=27708.10000011&type=4&subid=0" on the click server.
void THome::Image2Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image2"); }

// Image3 and Image4 have no Home row in the link table, as they do not lead to the web.
void THome::Image3Click(classes::TObject* /*Sender*/) { GoToPage(*Home, *Store); }

void THome::Image4Click(classes::TObject* /*Sender*/) {
  QuitShopping(*Home, TQuitEnding::TerminateApplication);
}

void THome::Image5Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image5"); }

void THome::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image6"); }

void THome::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image7"); }

void THome::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image8"); }

void THome::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image9"); }

void THome::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image10"); }

void THome::Image11Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image11"); }

void THome::Image12Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image12"); }

void THome::Image13Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image13"); }

void THome::Image14Click(classes::TObject* /*Sender*/) { OpenWebLink("Home", "Image14"); }

}  // namespace shell
