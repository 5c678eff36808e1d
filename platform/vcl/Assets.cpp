#include "platform/vcl/Assets.h"

#include <QFile>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/QtText.h"

namespace vcl {
namespace {

std::string& Root() {
  static std::string root;
  return root;
}

bool StaysInside(std::string_view Path) {
  if (Path.empty() || Path.front() == '/' || Path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= Path.size()) {
    const size_t end = std::min(Path.find('/', start), Path.size());
    if (Path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void SetAssetRoot(std::string NewRoot) { Root() = std::move(NewRoot); }

const std::string& AssetRoot() { return Root(); }

std::string ReadAsset(std::string_view Path) {
  const std::string name(Path);
  if (!StaysInside(Path)) throw rtl::EFOpenError("Invalid asset path '" + name + "'");
  const QString location = Root().empty() ? ToQString(":/assets/" + name) : ToQString(Root() + "/" + name);
  QFile file(location);
  if (!file.open(QIODevice::ReadOnly)) throw rtl::EFOpenError("Cannot open asset " + name);
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace vcl
