#include "platform/vcl/Application.h"

#include <QMessageBox>

#include "platform/classes/ClassInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/QtApplication.h"
#include "platform/vcl/QtText.h"

namespace vcl {

TApplication* Application = nullptr;

const classes::TClassInfo& TApplication::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TApplication", .Parent = &TComponent::StaticClassInfo()};
  return info;
}

TApplication::TApplication(int& Argc, char** Argv) : TComponent(nullptr), argc_(Argc), argv_(Argv) {
  if (Application) throw classes::EComponentError("An application object exists already");
  Application = this;
}

TApplication::~TApplication() {
  // The forms and their widgets go before the Qt application.
  Destroying();
  DestroyComponents();
  qt_.reset();
  Application = nullptr;
}

void TApplication::Initialize() {
  if (qt_) return;
  qt_ = std::make_unique<TQtApplication>(argc_, argv_, [this](std::exception_ptr E) { HandleException(E); });
  // Only closing the main form or Terminate ends the program.
  qt_->setQuitOnLastWindowClosed(false);
  if (!title_.empty()) qt_->setApplicationDisplayName(ToQString(title_));
}

void TApplication::SetTitle(const std::string& Value) {
  title_ = Value;
  if (qt_) qt_->setApplicationDisplayName(ToQString(title_));
}

void TApplication::FormCreated(TForm& Form) {
  try {
    Form.LoadDefinition();
  } catch (...) {
    // Freed before mainForm_ is assigned, so a form that fails to load never becomes the main form
    // and the next one still can.
    Form.Free();
    throw;
  }
  if (!mainForm_) mainForm_ = &Form;
}

void TApplication::Run() {
  if (!qt_) throw classes::EComponentError("Application->Initialize() must come before Run()");
  // Terminate has no event loop to end before exec starts; the flag makes such an early call
  // count.
  if (terminated_) return;
  if (mainForm_) mainForm_->Show();
  qt_->exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::string& Message) {
  QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(Message), QMessageBox::Ok);
  ExecMessageBox(box);
}

void TApplication::HandleException(std::exception_ptr Error) {
  if (!Error) return;
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("An unknown error occurred");
  }
}

void TApplication::Notification(TComponent* AComponent, classes::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Keeps mainForm_ from dangling once the form is gone. The next form created then takes its
  // place.
  if (Operation == classes::TOperation::opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

}  // namespace vcl
