/*
 * Describes the TGifts form by name and answers its clicks. StaticClassInfo returns one shared
 * description built from two static tables, one for the pictures and one for the handlers. A
 * handler found through it moves to the store front, quits the program, or asks OpenWebLink for
 * the link under "Gifts" and the area's name. No handler looks at its Sender, so what a click does
 * depends only on which handler it reaches.
 */
#include "shell/gifts1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

// Starts as null and is dereferenced by Image4Click and Image5Click, which therefore need the page
// to have been created and stored here.
TGifts* Gifts = nullptr;

// Needs no instance, so the class can be described before any page of it exists.
const classes::TClassInfo& TGifts::StaticClassInfo() {
  namespace props = classes::props;
  // The type of each member is checked at compile time through its member pointer, but the text
  // beside it is not. A wrong string shows up only when the name is looked up.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &TGifts::CoolForm1),
      props::ComponentField("Image1", &TGifts::Image1),
      props::ComponentField("Image2", &TGifts::Image2),
      props::ComponentField("Image3", &TGifts::Image3),
      props::ComponentField("Image4", &TGifts::Image4),
      props::ComponentField("Image5", &TGifts::Image5),
      props::ComponentField("Image6", &TGifts::Image6),
      props::ComponentField("Image7", &TGifts::Image7),
      props::ComponentField("Image8", &TGifts::Image8),
      props::ComponentField("Image9", &TGifts::Image9),
      props::ComponentField("Image10", &TGifts::Image10),
      props::ComponentField("Image11", &TGifts::Image11),
      props::ComponentField("Image12", &TGifts::Image12),
      props::ComponentField("Image13", &TGifts::Image13),
      props::ComponentField("Image14", &TGifts::Image14),
      props::ComponentField("Image15", &TGifts::Image15),
      props::ComponentField("Image16", &TGifts::Image16),
      props::ComponentField("Image17", &TGifts::Image17),
      props::ComponentField("Image18", &TGifts::Image18),
      props::ComponentField("Image19", &TGifts::Image19),
      props::ComponentField("Image20", &TGifts::Image20),
      props::ComponentField("Image21", &TGifts::Image21),
      props::ComponentField("Image22", &TGifts::Image22),
      props::ComponentField("Image23", &TGifts::Image23),
  };
  // Goes from Image1 to Image3, because Image2 is a picture without a click handler. Its field row
  // above is still there.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image1Click", &TGifts::Image1Click),
      props::Method("Image3Click", &TGifts::Image3Click),
      props::Method("Image4Click", &TGifts::Image4Click),
      props::Method("Image5Click", &TGifts::Image5Click),
      props::Method("Image6Click", &TGifts::Image6Click),
      props::Method("Image7Click", &TGifts::Image7Click),
      props::Method("Image8Click", &TGifts::Image8Click),
      props::Method("Image9Click", &TGifts::Image9Click),
      props::Method("Image10Click", &TGifts::Image10Click),
      props::Method("Image11Click", &TGifts::Image11Click),
      props::Method("Image12Click", &TGifts::Image12Click),
      props::Method("Image13Click", &TGifts::Image13Click),
      props::Method("Image14Click", &TGifts::Image14Click),
      props::Method("Image15Click", &TGifts::Image15Click),
      props::Method("Image16Click", &TGifts::Image16Click),
      props::Method("Image17Click", &TGifts::Image17Click),
      props::Method("Image18Click", &TGifts::Image18Click),
      props::Method("Image19Click", &TGifts::Image19Click),
      props::Method("Image20Click", &TGifts::Image20Click),
      props::Method("Image21Click", &TGifts::Image21Click),
      props::Method("Image22Click", &TGifts::Image22Click),
      props::Method("Image23Click", &TGifts::Image23Click),
  };
  // Initialised after both tables, in the order of declaration, and holds on to them for the rest
  // of the run.
  static const classes::TClassInfo info{
      .Name = "TGifts", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// Image1 and Image3 are links too, although the main run of links starts only at Image6.
void TGifts::Image1Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image1"); }

void TGifts::Image3Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image3"); }

// Reads both globals at the click, so the store front must have been created as well as this page.
void TGifts::Image4Click(classes::TObject* /*Sender*/) { GoToPage(*Gifts, *Store); }

void TGifts::Image5Click(classes::TObject* /*Sender*/) {
  // Asks for the whole program to end, not just for this page to close.
  QuitShopping(*Gifts, TQuitEnding::TerminateApplication);
}

// From Image6 to Image23 each handler differs from its neighbours only in the number, which
// appears in the method name and in the string. The two must agree: Image6Click passes "Image6",
// which selects the link for that area.
void TGifts::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image6"); }

void TGifts::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image7"); }

void TGifts::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image8"); }

void TGifts::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image9"); }

void TGifts::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image10"); }

void TGifts::Image11Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image11"); }

void TGifts::Image12Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image12"); }

void TGifts::Image13Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image13"); }

// An error raised while the link is opened is not caught in these handlers and goes on to whoever
// called them.
void TGifts::Image14Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image14"); }

void TGifts::Image15Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image15"); }

void TGifts::Image16Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image16"); }

void TGifts::Image17Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image17"); }

void TGifts::Image18Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image18"); }

void TGifts::Image19Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image19"); }

void TGifts::Image20Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image20"); }

void TGifts::Image21Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image21"); }

void TGifts::Image22Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image22"); }

// Closes the run of links. For another area, add the field row, the method row and the handler
// together, and give the link table an entry for the new name.
void TGifts::Image23Click(classes::TObject* /*Sender*/) { OpenWebLink("Gifts", "Image23"); }

}  // namespace shell
