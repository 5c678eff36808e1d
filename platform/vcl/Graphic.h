#pragma once
// The graphics a picture can hold: a bitmap (BMP) or a JPEG image, decoded into memory.
#include <QImage>
#include <string_view>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"

namespace vcl {

// Picture data that do not decode, or a picture file of a kind without a graphic class.
class EInvalidGraphic : public rtl::Exception { using rtl::Exception::Exception; };

class TGraphic : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }

  // Decodes Data, which must be in this graphic's file format; raises EInvalidGraphic otherwise.
  void LoadFromData(std::string_view Data);

 protected:
  // Qt's name of the file format ("BMP").
  virtual const char* FileFormat() const = 0;

 private:
  QImage image_;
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
