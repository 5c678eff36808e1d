/*
 * Connects the TOffice form to its definition by name and carries out its clicks. The class info
 * lists the components and handlers that the definition can refer to. Two handlers deal with the
 * program itself, quitting or going to the Store page; the others pass "Office" and their area
 * name to OpenWebLink, and that pair selects a row of the link table. A new link area therefore
 * needs a field, a handler, an entry in both lists below and a table row.
 */
#include "shell/office1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

// Starts null and is dereferenced by the quit and Store handlers without a check, so it must point
// to the page before those can be clicked.
TOffice* Office = nullptr;

// Safe to call repeatedly: the statics are set up at the first call only, and later calls return
// the same object.
const classes::TClassInfo& TOffice::StaticClassInfo() {
  namespace props = classes::props;
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &TOffice::CoolForm1),
      props::ComponentField("Image1", &TOffice::Image1),
      props::ComponentField("Image2", &TOffice::Image2),
      props::ComponentField("Image3", &TOffice::Image3),
      props::ComponentField("Image4", &TOffice::Image4),
      props::ComponentField("Image5", &TOffice::Image5),
      props::ComponentField("Image6", &TOffice::Image6),
      props::ComponentField("Image7", &TOffice::Image7),
      props::ComponentField("Image8", &TOffice::Image8),
      props::ComponentField("Image9", &TOffice::Image9),
      props::ComponentField("Image10", &TOffice::Image10),
      props::ComponentField("Image11", &TOffice::Image11),
      props::ComponentField("Image12", &TOffice::Image12),
      props::ComponentField("Image13", &TOffice::Image13),
      props::ComponentField("Image14", &TOffice::Image14),
      props::ComponentField("Image15", &TOffice::Image15),
      props::ComponentField("Image16", &TOffice::Image16),
  };
  // There is no entry for Image1, which has a field but no handler.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &TOffice::Image2Click),
      props::Method("Image3Click", &TOffice::Image3Click),
      props::Method("Image4Click", &TOffice::Image4Click),
      props::Method("Image5Click", &TOffice::Image5Click),
      props::Method("Image6Click", &TOffice::Image6Click),
      props::Method("Image7Click", &TOffice::Image7Click),
      props::Method("Image8Click", &TOffice::Image8Click),
      props::Method("Image9Click", &TOffice::Image9Click),
      props::Method("Image10Click", &TOffice::Image10Click),
      props::Method("Image11Click", &TOffice::Image11Click),
      props::Method("Image12Click", &TOffice::Image12Click),
      props::Method("Image13Click", &TOffice::Image13Click),
      props::Method("Image14Click", &TOffice::Image14Click),
      props::Method("Image15Click", &TOffice::Image15Click),
      props::Method("Image16Click", &TOffice::Image16Click),
  };
  // Refers to the parent's class info, so the call for vcl::TForm runs while this object is being
  // set up.
  static const classes::TClassInfo info{
      .Name = "TOffice", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// The numbers do not mean the same on each page: here Image2 quits and Image3 goes to the store,
// while on Home Image2 is a web link and Image4 quits.
void TOffice::Image2Click(classes::TObject* /*Sender*/) {
  QuitShopping(*Office, TQuitEnding::TerminateApplication);
}

void TOffice::Image3Click(classes::TObject* /*Sender*/) { GoToPage(*Office, *Store); }

void TOffice::Image4Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image4"); }

void TOffice::Image5Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image5"); }

void TOffice::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image6"); }

void TOffice::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image7"); }

void TOffice::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image8"); }

void TOffice::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image9"); }

void TOffice::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image10"); }

void TOffice::Image11Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image11"); }

// The one row with subid before type: its query ends in "&offerid=38846.10000195&subid=0&type=4".
void TOffice::Image12Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image12"); }

void TOffice::Image13Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image13"); }

void TOffice::Image14Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image14"); }

void TOffice::Image15Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image15"); }

void TOffice::Image16Click(classes::TObject* /*Sender*/) { OpenWebLink("Office", "Image16"); }

}  // namespace shell
