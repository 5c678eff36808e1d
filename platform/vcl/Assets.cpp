#include "platform/vcl/Assets.h"

#include <QFile>
#include <QResource>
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

std::string AssetLocation(std::string_view Path) {
  const std::string name(Path);
  if (!StaysInside(Path)) throw rtl::EFOpenError("Invalid asset path '" + name + "'");
  return Root().empty() ? ":/assets/" + name : Root() + "/" + name;
}

QByteArray ReadAsset(std::string_view Path) {
  const QString location = ToQString(AssetLocation(Path));
  if (Root().empty()) {
    // Straight from the resource, without a copy unless it is stored compressed: far cheaper than a
    // QFile on it, and start-up reads over a hundred. A folder has no data.
    const QResource resource(location);
    if (resource.isValid() && resource.data()) return resource.uncompressedData();
  } else {
    QFile file(location);
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  throw rtl::EFOpenError("Cannot open asset " + std::string(Path));
}

}  // namespace vcl
