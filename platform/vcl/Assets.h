#pragma once
// Assets (form definitions, pictures) are named by a relative path such as "pictures/store/Image2.jpg".
// They are read from the program's Qt resources under ":/assets/", or from the files under an asset
// root when one is set (tests, a run from the source tree). Main thread only.
#include <QByteArray>
#include <string>
#include <string_view>

namespace vcl {

// An empty root means the Qt resources.
void SetAssetRoot(std::string Root);
const std::string& AssetRoot();

// Where the asset Path is read from: ":/assets/Path" among the resources, else the file under the
// root. Raises rtl::EFOpenError for a path that is absolute or climbs out of the assets through "..".
std::string AssetLocation(std::string_view Path);

// The bytes of an asset. Raises rtl::EFOpenError when it cannot be read, and for a path as above.
QByteArray ReadAsset(std::string_view Path);

}  // namespace vcl
