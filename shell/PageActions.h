#pragma once
// What the page areas do besides web links: go to another page, quit after asking, and the notice of
// a section that is not built yet. Handlers pass the pages through their globals. Main thread only.
namespace vcl {
class TForm;
}

namespace shell {

// Hides from and shows to; both keep their positions.
void GoToPage(vcl::TForm& from, vcl::TForm& to);

// How the program ends once the user has said yes to quitting.
enum class QuitEnding {
  CloseMainWindow,       // from the main window: closing it ends the program
  TerminateApplication,  // from any other page
};

// Hides page and asks. Anything but Yes shows page again; Yes thanks the user and ends the program,
// which happens once the current handler has returned. page stays hidden then.
void QuitShopping(vcl::TForm& page, QuitEnding ending);

// Tells the user that the section is not built yet; the page stays as it is.
void ShowNotBuiltNotice();

}  // namespace shell
