#pragma once

#include <QString>

namespace artwork {

// Writes the skin, every area's picture, the icons and the desktop entry into `assetsDir`. With a
// `previewDir`, also writes each page as it will look (skin stretched, pictures on top) as a PNG, to
// judge the artwork by eye. Throws std::runtime_error on the first failure.
void GenerateArtwork(const QString& assetsDir, const QString& previewDir, const QString& programVersion);

}  // namespace artwork
