#pragma once
// TFiler: what DefineProperties receives while an object is read from or written to a form definition.
// A class declares its extra stored properties on it; the reader calls the read procedure of the one
// it is looking for, the writer calls the write procedure of each that has data.
//
//   void TCoolForm::DefineProperties(TFiler& Filer) {
//     TImage::DefineProperties(Filer);
//     Filer.DefineBinaryProperty("Mask2", [this](rtl::TStream& s) { ReadMask(s); },
//                                [this](rtl::TStream& s) { WriteMask(s); }, true);
//   }
#include <functional>
#include <string_view>

#include "platform/classes/ClassInfo.h"

namespace rtl {
class TStream;
}

namespace classes {

class TComponent;

class TFiler {
 public:
  using TStreamProc = std::function<void(rtl::TStream&)>;
  // A plain value: an integer (int64_t), True or False (bool) or a string.
  using TReadValueProc = std::function<void(const TPropValue&)>;
  using TWriteValueProc = std::function<TPropValue()>;

  TFiler(TComponent& Root, bool Reading) : root_(Root), reading_(Reading) {}
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  virtual ~TFiler() = default;

  // The component at the top of the form definition being read or written.
  TComponent& Root() const { return root_; }
  bool IsReading() const { return reading_; }

  // A block of bytes, stored as {hex}. Reading hands ReadData a stream positioned on the block's first
  // byte; writing, when HasData, hands WriteData an empty memory stream and stores what it wrote.
  virtual void DefineBinaryProperty(std::string_view Name, TStreamProc ReadData, TStreamProc WriteData,
                                    bool HasData) = 0;
  // A plain value stored under Name; written only when HasData.
  virtual void DefineProperty(std::string_view Name, TReadValueProc ReadData, TWriteValueProc WriteData,
                              bool HasData) = 0;

 private:
  TComponent& root_;
  const bool reading_;
};

}  // namespace classes
