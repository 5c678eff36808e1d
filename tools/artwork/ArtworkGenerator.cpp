/*
 * Paints the shop's whole artwork and writes it to the assets folder. GenerateArtwork reads the
 * catalogue once and runs PaintPictures for scale 1 and again for kSharpScale, then writes the
 * icons and the two desktop texts. Each picture is painted over the piece of stretched skin that
 * lies under its area, so it blends into the page. The previews are filled during the first pass
 * only and are written last, if a folder was given for them.
 */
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

// Cuts out the part of the stretched skin that the picture will hide. The catalogue counts in
// unscaled page units, so left 112 and width 261 at scale 2 cover the pixels 224 to 745 of the
// page.
QImage BackgroundOf(const PictureSpec& picture, const QImage& page, int scale) {
  const QRect covered(picture.left * scale, picture.top * scale, picture.width * scale,
                      picture.height * scale);
  // QImage::copy would not fail here: it fills whatever lies beyond the image with empty pixels,
  // and the picture would get a blank edge.
  if (!page.rect().contains(covered)) {
    throw std::logic_error(PicturePath(picture) + " lies outside its page");
  }
  QImage background = page.copy(covered);
  // A painter on this image then works in page units, while the image keeps all its scaled pixels.
  background.setDevicePixelRatio(scale);
  return background;
}

// Every area's picture at one scale; the previews (1x only) get each file as written on top.
void PaintPictures(const QString& assetsDir, const Catalogue& catalogue, int scale,
                   std::map<std::string_view, QImage>* previews) {
  const QImage skin = PaintSkin(scale);
  WriteBytes(Path(assetsDir, ScaledPath(kSkinFile, scale)), EncodeBmp32(skin));

  // The keys view the folder names held by the catalogue, here and in the previews, so the
  // catalogue must outlive both maps and stay unchanged.
  std::map<std::string_view, QImage> stretchedSkins;
  for (const PageSpec& page : catalogue.pages) {
    stretchedSkins[page.folder] = StretchSkin(skin, QSize(page.width, page.height) * scale);
    // The two images share their pixels until a painter opens the preview, which then gets its own
    // copy; the stretched skin stays free of pictures.
    if (previews) (*previews)[page.folder] = stretchedSkins[page.folder];
  }

  const std::vector<PictureSpec>& pictures = catalogue.pictures;
  const std::vector<int> labelSizes = UniformLabelSizes(pictures);
  // The index ties each picture to its label size, so both lists must keep the same order.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const PictureSpec& picture = pictures[i];
    // The background comes from the bare skin, so where areas overlap a picture never contains a
    // piece of its neighbour.
    const QImage image =
        PaintPicture(picture, BackgroundOf(picture, stretchedSkins.at(picture.page), scale), labelSizes[i]);
    const QString path = Path(assetsDir, ScaledPath(PicturePath(picture), scale));
    WriteJpeg(path, image);
    // The preview shows the file as written, JPEG artefacts and all. Later areas lie on top.
    if (previews) QPainter(&previews->at(picture.page)).drawImage(picture.left, picture.top, QImage(path));
  }
}

}  // namespace

void GenerateArtwork(const QString& assetsDir, const QString& previewDir, const QString& programVersion) {
  RequireArtworkFont();

  const Catalogue catalogue = ReadCatalogue(assetsDir.toStdString());
  std::map<std::string_view, QImage> previews;
  PaintPictures(assetsDir, catalogue, 1, &previews);
  PaintPictures(assetsDir, catalogue, kSharpScale, nullptr);

  const QImage icon = PaintIcon(kIconSize);
  WriteBytes(Path(assetsDir, kIconFile), EncodeIco4(icon, IconPalette()));
  WritePng(Path(assetsDir, kDesktopIconFile), PaintIcon(kDesktopIconSize));
  for (const int size : kThemeIconSizes) {
    // Size 48 gives icons/hicolor/48x48/apps. The icon is painted anew for each size, not scaled
    // from a larger one.
    const std::string folder = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    QDir(assetsDir).mkpath(QString::fromStdString(folder));
    WritePng(Path(assetsDir, folder + "/velmora.png"), PaintIcon(size));
  }
  WriteBytes(Path(assetsDir, kDesktopEntryFile), DesktopEntry(programVersion));
  WriteBytes(Path(assetsDir, kMetaInfoFile), MetaInfo(programVersion));

  if (previewDir.isEmpty()) return;
  for (const auto& [folder, preview] : previews) WritePng(Path(previewDir, folder) + ".png", preview);
  // Reads back the icon file written above, so the preview shows it after its reduction to the
  // palette.
  WritePng(Path(previewDir, "icon-32.png"), QImage(Path(assetsDir, kIconFile)));
}

}  // namespace artwork
