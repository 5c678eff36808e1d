/*
 * Supplies the class description of the Tgames form and the actions behind its pictures. The
 * description pairs each member with the text name it is found by, and the handlers then go to the
 * store front, quit, or open the link filed under the page and area name. Leaving the page works
 * through the global games.
 */
#include "shell/games1.h"

#include "platform/classes/Properties.h"
#include "shell/PageActions.h"
#include "shell/WebLinks.h"
#include "shell/store1.h"

namespace shell {

// Read by Image3Click and Image4Click at the moment of the click, so it must be set by then.
Tgames* games = nullptr;

const classes::TClassInfo& Tgames::StaticClassInfo() {
  namespace props = classes::props;
  // The rows hold pointers to members, not to a page, so one table serves any instance of the
  // class.
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("CoolForm1", &Tgames::CoolForm1),
      props::ComponentField("Image1", &Tgames::Image1),
      props::ComponentField("Image2", &Tgames::Image2),
      props::ComponentField("Image3", &Tgames::Image3),
      props::ComponentField("Image4", &Tgames::Image4),
      props::ComponentField("Image5", &Tgames::Image5),
      props::ComponentField("Image6", &Tgames::Image6),
      props::ComponentField("Image7", &Tgames::Image7),
      props::ComponentField("Image8", &Tgames::Image8),
      props::ComponentField("Image9", &Tgames::Image9),
      props::ComponentField("Image10", &Tgames::Image10),
  };
  // Image1 is missing because it has no click handler.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &Tgames::Image2Click),
      props::Method("Image3Click", &Tgames::Image3Click),
      props::Method("Image4Click", &Tgames::Image4Click),
      props::Method("Image5Click", &Tgames::Image5Click),
      props::Method("Image6Click", &Tgames::Image6Click),
      props::Method("Image7Click", &Tgames::Image7Click),
      props::Method("Image8Click", &Tgames::Image8Click),
      props::Method("Image9Click", &Tgames::Image9Click),
      props::Method("Image10Click", &Tgames::Image10Click),
  };
  // Takes in both tables, so they must be declared before it.
  static const classes::TClassInfo info{
      .Name = "Tgames", .Parent = &vcl::TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

// A link that stands before the quit and store areas, so the links of this page do not form one
// run. The page name is written "games", in lower case like the global.
void Tgames::Image2Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image2"); }

void Tgames::Image3Click(classes::TObject* /*Sender*/) {
  // The page is passed along with the ending, so the global has to be valid even when quitting.
  QuitShopping(*games, TQuitEnding::TerminateApplication);
}

void Tgames::Image4Click(classes::TObject* /*Sender*/) { GoToPage(*games, *Store); }

void Tgames::Image5Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image5"); }

void Tgames::Image6Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image6"); }

void Tgames::Image7Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image7"); }

void Tgames::Image8Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image8"); }

void Tgames::Image9Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image9"); }

// Image10 is the last area; a further one needs a field row, a method row and a handler with its
// own name.
void Tgames::Image10Click(classes::TObject* /*Sender*/) { OpenWebLink("games", "Image10"); }

}  // namespace shell
