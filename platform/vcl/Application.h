#pragma once
// TApplication: the application object. It owns the Qt application and the forms it creates, knows the
// main form (the first one created) and runs the event loop. One exists at a time; the global
// Application points at it while it does. Main thread only.
//
//   int main(int argc, char** argv) {
//     vcl::TApplication app(argc, argv);
//     vcl::Application->Initialize();
//     vcl::Application->SetTitle("...");
//     vcl::Application->CreateForm(Store);
//     vcl::Application->Run();
//   }
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/classes/Component.h"
#include "platform/vcl/Form.h"

namespace vcl {

class TQtApplication;

class TApplication : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  // Argc and Argv must outlive the application. Raises EComponentError while another one exists.
  TApplication(int& Argc, char** Argv);
  ~TApplication() override;

  // Creates the Qt application; controls can be made from then on. Later calls do nothing.
  void Initialize();

  // Names the program on the desktop and is the caption of the error box.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Value);

  // Creates a form of class T owned by the application and stores it in Reference, then reads its
  // form definition: after T's constructor, so that T's member initialisers do not overwrite the
  // fields the reader binds. The first form created becomes the main form. When the read fails the
  // form is destroyed, Reference is null and the error goes on.
  template <typename T>
  void CreateForm(T*& Reference);

  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the event loop until the application is terminated.
  void Run();
  // Ends the event loop once the current handler has returned (at once if Run has not started it).
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The error box: the error's text, the title as caption, a stop icon, an OK button.
  void ShowException(const std::string& Message);
  void HandleException(std::exception_ptr Error);

  void Notification(TComponent* AComponent, classes::TOperation Operation) override;

 private:
  void FormCreated(TForm& Form);

  int& argc_;
  char** argv_;
  std::unique_ptr<TQtApplication> qt_;
  std::string title_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;

template <typename T>
void TApplication::CreateForm(T*& Reference) {
  static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms: T must derive from vcl::TForm");
  T* form = new T(this);  // the application owns it
  Reference = form;
  try {
    FormCreated(*form);
  } catch (...) {
    Reference = nullptr;
    throw;
  }
}

}  // namespace vcl
