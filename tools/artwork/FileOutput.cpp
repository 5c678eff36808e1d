/*
 * Writes byte arrays and images to disk through a QSaveFile, which collects the data in a
 * temporary file until commit() puts it in place of the old one. Both paths open with
 * OpenForWriting and end with Commit, and an exception between the two drops the temporary file,
 * leaving the target as it was.
 */
#include "tools/artwork/FileOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace artwork {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw std::runtime_error("cannot write " + path.toStdString() + ": " + reason.toStdString());
}

void OpenForWriting(QSaveFile& file) {
  if (!QDir().mkpath(QFileInfo(file.fileName()).absolutePath()))
    Fail(file.fileName(), "cannot create its folder");
  if (!file.open(QIODevice::WriteOnly)) Fail(file.fileName(), file.errorString());
}

void Commit(QSaveFile& file) {
  if (!file.commit()) Fail(file.fileName(), file.errorString());
}

// `configure` runs after the writer is bound to the file and before the image is encoded, since
// encoder settings have no effect afterwards.
template <typename Configure>
void WriteImage(const QString& path, const QImage& image, const char* format, Configure configure) {
  QSaveFile file(path);
  OpenForWriting(file);
  QImageWriter writer(&file, format);
  configure(writer);
  if (!writer.write(image)) Fail(path, writer.errorString());
  Commit(file);
}

}  // namespace

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  OpenForWriting(file);
  // A short count, or -1, means the data is incomplete, so it must throw before Commit.
  if (file.write(bytes) != bytes.size()) Fail(path, file.errorString());
  Commit(file);
}

void WriteJpeg(const QString& path, const QImage& image) {
  WriteImage(path, image.convertToFormat(QImage::Format_RGB32), "jpeg", [](QImageWriter& writer) {
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
  });
}

void WritePng(const QString& path, const QImage& image) {
  WriteImage(path, image, "png", [](QImageWriter&) {});
}

}  // namespace artwork
