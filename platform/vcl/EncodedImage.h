#pragma once
// TEncodedImage: the bytes of a picture file, checked at load by their header alone and decoded on
// first use. Start-up loads every page's pictures while only the store front is shown, so decoding
// waits until a picture is about to show (Prefetch) or is painted or its pixels are asked for (Image).
// Images of the same bytes and format share one TEncodedImage while any of them lives: the skin that
// every page shows is decoded once.
//
// Threads: everything here is for the main thread. Prefetch hands the decode to a small thread pool of
// this file's own; the pool threads touch only a copy of the bytes and the decode's result.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <string>

namespace vcl {

class TEncodedImage {
 public:
  // The image that Data hold in Format ("BMP", "JPG"), or null when their header is not one of that
  // format or gives no size. Origin is where the data came from (an asset's location); it names them in
  // the warning of a failed decode.
  // PixelRatio is the decoded image's device pixel ratio: 2 for a picture drawn at twice the pixels.
  static std::shared_ptr<const TEncodedImage> Share(const QByteArray& Data, const char* Format,
                                                    std::string Origin, qreal PixelRatio = 1);
  // A live image that was shared from Origin in Format, or null.
  static std::shared_ptr<const TEncodedImage> Find(const std::string& Origin, const char* Format,
                                                   qreal PixelRatio = 1);

  ~TEncodedImage();

  QSize Size() const { return size_; }
  // Starts decoding on a pool thread, unless decoded or started already.
  void Prefetch() const;
  // Decoded on the first call (or taken from the prefetch, waiting for it if a pool thread is at it)
  // and kept. Data whose header reads but whose picture does not decode give a null image and one
  // warning on Qt's message output.
  const QImage& Image() const;

 private:
  struct TDecodeJob;

  TEncodedImage(const QByteArray& Data, const char* Format, QSize Size, std::string Origin, qreal PixelRatio);

  const QByteArray data_;
  const char* const format_;
  const QSize size_;
  const std::string origin_;
  const qreal pixelRatio_;
  mutable QImage image_;
  mutable bool decoded_ = false;
  mutable std::shared_ptr<TDecodeJob> prefetch_;
};

}  // namespace vcl
