#pragma once
// The graphics a picture can hold: a bitmap (BMP) or a JPEG image. A graphic keeps the encoded bytes
// and the size from their header; the picture is decoded on first use and shared by every graphic
// loaded from the same bytes (EncodedImage.h). Main thread only.
#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/EncodedImage.h"

namespace vcl {

// Picture data that are not an image of their file format, or a picture file of a kind without a
// graphic class.
class EInvalidGraphic : public rtl::Exception {
  using rtl::Exception::Exception;
};

class TGraphic : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  int Width() const { return image_ ? image_->Size().width() : 0; }
  int Height() const { return image_ ? image_->Size().height() : 0; }
  bool Empty() const { return !image_; }
  // The decoded picture, decoded by the first call; null when empty. Data that passed the check at load
  // but do not decode keep their size and give a null image (and one warning naming Origin).
  const QImage& Image() const;
  // What painting shows: the picture at twice the pixels (device pixel ratio 2) when it was loaded from
  // an asset with a sharp companion (Image2@2x.jpg beside Image2.jpg) on a screen whose device pixel
  // ratio is above 1; else Image().
  const QImage& DisplayImage() const;
  // Starts decoding what painting shows in the background (TEncodedImage::Prefetch).
  void Prefetch() const {
    if (const auto& shown = sharp_ ? sharp_ : image_) shown->Prefetch();
  }

  // Takes Data, which must be in this graphic's file format, checking only their header now; raises
  // EInvalidGraphic otherwise and the graphic stays as it was. Origin names the data (an asset path).
  void LoadFromData(const QByteArray& Data, std::string Origin);
  // Loads the asset Path (Assets.h) as above; raises rtl::EFOpenError when it cannot be read.
  void LoadFromAsset(const std::string& Path);

 protected:
  // Qt's name of the file format ("BMP").
  virtual const char* FileFormat() const = 0;

 private:
  void LoadSharp(const std::string& Path);

  std::shared_ptr<const TEncodedImage> image_;
  std::shared_ptr<const TEncodedImage> sharp_;  // twice the size of image_, or null
};

class TBitmap : public TGraphic {
  VELMORA_CLASS_INFO()

 protected:
  const char* FileFormat() const override { return "BMP"; }
};

class TJPEGImage : public TGraphic {
  VELMORA_CLASS_INFO()

 protected:
  const char* FileFormat() const override { return "JPG"; }
};

}  // namespace vcl
