#include "modem/support/ModemLogFile.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/classes/Properties.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"

namespace modem {

using classes::TClassInfo;
using classes::TPersistent;
using classes::TPropInfo;
namespace props = classes::props;

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

const TClassInfo& TModemLogFile::StaticClassInfo() {
  using L = TModemLogFile;
  static const TPropInfo properties[] = {
      props::Field("AddDateTime", &L::AddDateTime).WithDefault(false),
      props::Field("CretateNew", &L::CretateNew).WithDefault(false),
      // The format only matters, and is only written, while the prefix is on.
      props::Field("DateTimeFormat", &L::DateTimeFormat).WithDefault("").StoredWhen([](const TPersistent& O) {
        return static_cast<const L&>(O).AddDateTime;
      }),
      props::Accessor("FileName", &L::FileName, &L::SetFileName).WithDefault(""),
      props::Field("Title", &L::Title).WithDefault(""),
      props::Event("OnGetTitle", &L::OnGetTitle),
  };
  static const TClassInfo info{.Name = "TModemLogFile",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = properties,
                               .Create = props::Creator<TModemLogFile>};
  return info;
}

struct TModemLogFile::TPrivate {
  std::string FileName;
  std::string OpenError;
  std::unique_ptr<rtl::TFileStream> Stream;
};

TModemLogFile::TModemLogFile(classes::TComponent* AOwner)
    : TComponent(AOwner), d_(std::make_unique<TPrivate>()) {}

TModemLogFile::~TModemLogFile() { Close(); }

const std::string& TModemLogFile::FileName() const { return d_->FileName; }

const std::string& TModemLogFile::OpenError() const { return d_->OpenError; }

void TModemLogFile::SetFileName(const std::string& Value) {
  if (Value == d_->FileName) return;
  d_->FileName = Value;
  Close();
}

bool TModemLogFile::Close() {
  d_->Stream.reset();
  return true;
}

bool TModemLogFile::Open() {
  if (d_->Stream) return true;
  try {
    d_->OpenError.clear();
    if (!OpenStream()) {
      d_->OpenError = "Cannot empty file \"" + d_->FileName + "\". " + std::strerror(errno);
      return false;
    }
    std::string title = Title;
    if (OnGetTitle) OnGetTitle(this, title);
    if (!title.empty()) WriteBytes(title + kLineEnd + kLineEnd);
    return true;
  } catch (const std::exception& e) {
    // Whatever failed (the file, a write, the application's title handler), the caller only
    // learns that the log could not be opened, and why.
    d_->OpenError = e.what();
    return false;
  } catch (...) {
    d_->OpenError = "Cannot open file \"" + d_->FileName + "\"";
    return false;
  }
}

bool TModemLogFile::OpenStream() {
  // Created when missing, never through a symbolic link; the write lock comes before emptying, since
  // emptying the file of a log that another writer holds open would destroy its lines.
  auto stream = std::make_unique<rtl::TFileStream>(
      d_->FileName, rtl::fmOpenWrite | rtl::fmShareDenyWrite | rtl::fmOpenOrCreate);
  if (CretateNew) {
    if (!stream->SetSize(0)) return false;
    d_->Stream = std::move(stream);
    return true;
  }
  d_->Stream = std::move(stream);
  // The previous run's last line ends with CR LF already: this leaves one empty line between runs.
  if (d_->Stream->Seek(0, rtl::TSeekOrigin::soEnd) > 0) WriteBytes(kLineEnd);
  return true;
}

bool TModemLogFile::WriteLine(const std::string& S) {
  if (!Open()) return false;
  try {
    std::string line;
    if (AddDateTime) line = rtl::FormatDateTime(DateTimeFormat, rtl::Now()) + " - ";
    line += S;
    line += kLineEnd;
    WriteBytes(line);
    return true;
  } catch (...) {
    return false;
  }
}

void TModemLogFile::WriteBytes(const std::string& Bytes) {
  d_->Stream->WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
}

}  // namespace modem
