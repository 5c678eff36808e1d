#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace artwork {

// Each writer replaces the file whole (or leaves the old one) and throws std::runtime_error naming
// the path when it cannot.
void WriteBytes(const QString& path, const QByteArray& bytes);

// A baseline (not progressive) JPEG at quality 90.
void WriteJpeg(const QString& path, const QImage& image);

void WritePng(const QString& path, const QImage& image);

}  // namespace artwork
