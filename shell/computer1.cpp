/*
 * Gives the TComputer form its run-time class description and its click handlers. The description
 * lists fields and handlers under text names, through which they can be looked up. Clicks either
 * leave the page, through the globals Computer and Store, or hand the page and area name to
 * OpenWebLink, which picks the link from them.
 */
#include "shell/computer1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

// Has to point at the page before Image2Click or Image3Click runs, as neither tests for null.
TComputer* Computer = nullptr;

const classes::TClassInfo& TComputer::StaticClassInfo() {
  namespace props = classes::props;
  // Static like the two objects below, since the info returned by reference goes on using these
  // rows after the call.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &TComputer::CoolForm1),
      props::ComponentField("Image1", &TComputer::Image1),
      props::ComponentField("Image2", &TComputer::Image2),
      props::ComponentField("Image3", &TComputer::Image3),
      props::ComponentField("Image4", &TComputer::Image4),
      props::ComponentField("Image5", &TComputer::Image5),
      props::ComponentField("Image6", &TComputer::Image6),
      props::ComponentField("Image7", &TComputer::Image7),
      props::ComponentField("Image8", &TComputer::Image8),
      props::ComponentField("Image9", &TComputer::Image9),
      props::ComponentField("Image10", &TComputer::Image10),
      props::ComponentField("Image11", &TComputer::Image11),
      props::ComponentField("Image12", &TComputer::Image12),
      props::ComponentField("Image13", &TComputer::Image13),
  };
  // Starts at Image2: Image1 is a field without a click handler.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &TComputer::Image2Click),
      props::Method("Image3Click", &TComputer::Image3Click),
      props::Method("Image4Click", &TComputer::Image4Click),
      props::Method("Image5Click", &TComputer::Image5Click),
      props::Method("Image6Click", &TComputer::Image6Click),
      props::Method("Image7Click", &TComputer::Image7Click),
      props::Method("Image8Click", &TComputer::Image8Click),
      props::Method("Image9Click", &TComputer::Image9Click),
      props::Method("Image10Click", &TComputer::Image10Click),
      props::Method("Image11Click", &TComputer::Image11Click),
      props::Method("Image12Click", &TComputer::Image12Click),
      props::Method("Image13Click", &TComputer::Image13Click),
  };
  // The parent is TForm, so this description holds only what TComputer adds to it.
  static const classes::TClassInfo info{
      .Name = "TComputer", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// Quit is on Image2 and the way back on Image3 here, while TBook has the way back on Image1 and
// quit on Image2. The numbers do not carry over between pages.
void TComputer::Image2Click(classes::TObject* /*Sender*/) {
  QuitShopping(*Computer, TQuitEnding::TerminateApplication);
}

void TComputer::Image3Click(classes::TObject* /*Sender*/) { GoToPage(*Computer, *Store); }

// The page name in these calls is half of the key, so a handler moved to another form must change
// it as well as the image name.
void TComputer::Image4Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image4"); }

void TComputer::Image5Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image5"); }

void TComputer::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image6"); }

void TComputer::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image7"); }

void TComputer::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image8"); }

void TComputer::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image9"); }

void TComputer::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image10"); }

void TComputer::Image11Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image11"); }

void TComputer::Image12Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image12"); }

// Image4 to Image13 all open links, so this is the end of an unbroken run.
void TComputer::Image13Click(classes::TObject* /*Sender*/) { OpenWebLink("Computer", "Image13"); }

}  // namespace shell
