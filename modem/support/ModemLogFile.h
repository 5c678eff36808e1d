#pragma once
/// \file
/// TModemLogFile: appends text lines to a file, each ended by CR LF, optionally prefixed with the date
/// and time. The file is opened on the first line and stays open until Close, a change of FileName or
/// destruction; a closed log reopens itself on its next line. While it is open other writers (another
/// log file component, another process) cannot open the same file; readers can.
///
/// No lock: one caller at a time, on the thread that created it. No error escapes Open, WriteLine or
/// Close; they report failure by their result only.
#include <functional>
#include <memory>
#include <string>

#include "platform/classes/Component.h"

namespace modem {

/// Lets the application supply or change the title (Value) when the file is opened.
using TGetLogTitleEvent = std::function<void(classes::TObject* Sender, std::string& Value)>;

/// A log file that a voice modem writes its debug messages or its byte trace to (see ModemLogFile.h).
class TModemLogFile : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  /// A log file without a name, owned by AOwner (or by nobody); nothing is opened yet.
  explicit TModemLogFile(classes::TComponent* AOwner);
  /// Closes the file.
  ~TModemLogFile() override;

  /// The name of the file the next line goes to.
  const std::string& FileName() const;
  /// A different name (compared exactly) closes the file, so that the next line opens the new one.
  void SetFileName(const std::string& Value);

  /// Opens the file when it is not open yet and writes the line. False when the file cannot be opened
  /// (the log stays closed and tries again next time) or the line cannot be written (it stays open).
  bool WriteLine(const std::string& S);
  /// Makes sure the file is open: on a fresh open, the run separator (CR LF on a non-empty file, unless
  /// CretateNew empties it) and the title followed by an empty line.
  bool Open();
  /// Closes the file; always true, since closing a file here cannot fail in a way that could be reported.
  bool Close();
  /// Why the last Open failed, for a caller that tells a person (a symbolic link is never followed:
  /// "Cannot open file "x.log". It is a symbolic link, which is not followed"); empty after a success.
  const std::string& OpenError() const;

  ///@{
  /// Published, with FileName, in the order AddDateTime, CretateNew, DateTimeFormat, FileName, Title,
  /// OnGetTitle.
  std::string Title;
  bool AddDateTime = false;
  std::string DateTimeFormat = "MM-DD-YYYY hh:mm:ss";
  bool CretateNew = false;  ///< empty the file whenever it is opened
  TGetLogTitleEvent OnGetTitle;
  ///@}

 private:
  /// The private state: the name, the last failure and the open file.
  struct TPrivate;

  /// Opens (and, with CretateNew, empties) the file; false or a stream error when it cannot.
  bool OpenStream();
  void WriteBytes(const std::string& Bytes);

  std::unique_ptr<TPrivate> d_;
};

}  // namespace modem
