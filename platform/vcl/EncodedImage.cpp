#include "platform/vcl/EncodedImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <future>
#include <string_view>
#include <vector>

namespace vcl {
namespace {

// The images in use, with what finds them again; an entry expires with the last graphic that holds
// its image.
struct TLiveImage {
  qsizetype Bytes;
  std::string Origin;
  std::weak_ptr<const TEncodedImage> Image;
};

std::vector<TLiveImage>& Live() {
  static std::vector<TLiveImage> live;
  return live;
}

// A few threads: a page's pictures decode side by side, and the main thread keeps a core.
class TDecodePool : public QThreadPool {
 public:
  TDecodePool() { setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4)); }
};

QImage Decode(const QByteArray& Data, const char* Format) { return QImage::fromData(Data, Format); }

}  // namespace

// A prefetched decode, run by whichever claims it first: the pool thread, or the main thread when it
// needs the image before the pool got to it (or drops the image).
struct TEncodedImage::TDecodeJob {
  // Spelt out (not left to aggregate initialisation from parentheses) so that clang's tools read it too.
  TDecodeJob(const QByteArray& Data, const char* Format) : Data(Data), Format(Format) {}
  bool Claim() { return !Claimed.exchange(true); }

  const QByteArray Data;
  const char* const Format;
  std::atomic<bool> Claimed = false;
  std::promise<QImage> Result;
  std::future<QImage> Done = Result.get_future();
};

std::shared_ptr<const TEncodedImage> TEncodedImage::Share(const QByteArray& Data, const char* Format,
                                                          std::string Origin, qreal PixelRatio) {
  std::erase_if(Live(), [](const TLiveImage& Entry) { return Entry.Image.expired(); });
  for (const TLiveImage& entry : Live()) {
    if (entry.Bytes != Data.size()) continue;
    auto image = entry.Image.lock();
    if (std::string_view(image->format_) == Format && image->pixelRatio_ == PixelRatio &&
        image->data_ == Data)
      return image;
  }

  QByteArray bytes = Data;  // shares Data's buffer: the reader only reads
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  QImageReader reader(&device, Format);
  if (!reader.canRead()) return nullptr;
  const QSize size = reader.size();
  if (size.isEmpty()) return nullptr;
  std::shared_ptr<const TEncodedImage> image(new TEncodedImage(Data, Format, size, Origin, PixelRatio));
  Live().push_back({Data.size(), std::move(Origin), image});
  return image;
}

std::shared_ptr<const TEncodedImage> TEncodedImage::Find(const std::string& Origin, const char* Format,
                                                         qreal PixelRatio) {
  for (const TLiveImage& entry : Live()) {
    if (entry.Origin != Origin) continue;
    auto image = entry.Image.lock();
    if (image && std::string_view(image->format_) == Format && image->pixelRatio_ == PixelRatio) return image;
  }
  return nullptr;
}

TEncodedImage::TEncodedImage(const QByteArray& Data, const char* Format, QSize Size, std::string Origin,
                             qreal PixelRatio)
    : data_(Data), format_(Format), size_(Size), origin_(std::move(Origin)), pixelRatio_(PixelRatio) {}

TEncodedImage::~TEncodedImage() {
  if (prefetch_) prefetch_->Claim();  // a pool thread that has it finishes on its own copy
}

void TEncodedImage::Prefetch() const {
  if (decoded_ || prefetch_) return;
  static TDecodePool pool;
  prefetch_ = std::make_shared<TDecodeJob>(data_, format_);
  pool.start([job = prefetch_] {
    if (job->Claim()) job->Result.set_value(Decode(job->Data, job->Format));
  });
}

const QImage& TEncodedImage::Image() const {
  if (decoded_) return image_;
  decoded_ = true;
  image_ = prefetch_ && !prefetch_->Claim() ? prefetch_->Done.get() : Decode(data_, format_);
  prefetch_.reset();
  image_.setDevicePixelRatio(pixelRatio_);  // the only holder of the pixels: nothing is copied
  if (image_.isNull())
    qWarning("The picture %s does not decode as %s; it shows nothing", origin_.c_str(), format_);
  return image_;
}

}  // namespace vcl
