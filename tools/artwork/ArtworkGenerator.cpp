#include "tools/artwork/ArtworkGenerator.h"

#include "tools/artwork/ArtworkTable.h"
#include "tools/artwork/BmpEncoder.h"
#include "tools/artwork/Catalogue.h"
#include "tools/artwork/DesktopEntry.h"
#include "tools/artwork/FileOutput.h"
#include "tools/artwork/Fonts.h"
#include "tools/artwork/IcoEncoder.h"
#include "tools/artwork/IconPainter.h"
#include "tools/artwork/LabelSizes.h"
#include "tools/artwork/PicturePainter.h"
#include "tools/artwork/SkinPainter.h"

#include <QDir>
#include <QPainter>

#include <map>
#include <stdexcept>
#include <string_view>

namespace artwork {
namespace {

QString Path(const QString& folder, std::string_view file) {
  return QDir(folder).filePath(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
}

QImage BackgroundOf(const PictureSpec& picture, const QImage& page) {
  const QRect covered(picture.left, picture.top, picture.width, picture.height);
  if (!page.rect().contains(covered)) {
    throw std::logic_error(PicturePath(picture) + " lies outside its page");
  }
  return page.copy(covered);
}

}  // namespace

void GenerateArtwork(const QString& assetsDir, const QString& previewDir, const QString& programVersion) {
  RequireArtworkFont();

  const QImage skin = PaintSkin();
  WriteBytes(Path(assetsDir, kSkinFile), EncodeBmp32(skin));

  const Catalogue catalogue = ReadCatalogue(assetsDir.toStdString());
  std::map<std::string_view, QImage> stretchedSkins;
  std::map<std::string_view, QImage> previews;
  for (const PageSpec& page : catalogue.pages) {
    stretchedSkins[page.folder] = StretchSkin(skin, QSize(page.width, page.height));
    previews[page.folder] = stretchedSkins[page.folder];
  }

  const std::vector<PictureSpec>& pictures = catalogue.pictures;
  const std::vector<int> labelSizes = UniformLabelSizes(pictures);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const PictureSpec& picture = pictures[i];
    const QImage image =
        PaintPicture(picture, BackgroundOf(picture, stretchedSkins.at(picture.page)), labelSizes[i]);
    const QString path = Path(assetsDir, PicturePath(picture));
    WriteJpeg(path, image);
    // The preview shows the file as written, JPEG artefacts and all. Later areas lie on top.
    QPainter(&previews.at(picture.page)).drawImage(picture.left, picture.top, QImage(path));
  }

  const QImage icon = PaintIcon(kIconSize);
  WriteBytes(Path(assetsDir, kIconFile), EncodeIco4(icon, IconPalette()));
  WritePng(Path(assetsDir, kDesktopIconFile), PaintIcon(kDesktopIconSize));
  WriteBytes(Path(assetsDir, kDesktopEntryFile), DesktopEntry(programVersion));

  if (previewDir.isEmpty()) return;
  for (const auto& [folder, preview] : previews) WritePng(Path(previewDir, folder) + ".png", preview);
  WritePng(Path(previewDir, "icon-32.png"), QImage(Path(assetsDir, kIconFile)));
}

}  // namespace artwork
