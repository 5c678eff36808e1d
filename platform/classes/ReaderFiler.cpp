/*
 * Hands one value from the form text to the DefineProperties entry of the same name. As the object
 * offers its entries, the first readable match claims the value and its reader runs; later ones
 * are ignored.
 */
#include "platform/classes/ReaderFiler.h"

#include "platform/classes/ErrorContext.h"
#include "platform/classes/FormValues.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Text.h"

namespace classes {

// Value is kept by reference and must outlive the filer.
TReaderFiler::TReaderFiler(TComponent& Root, std::string_view Name, const TFormValue& Value,
                           std::string LinePrefix, std::string WherePrefix)
    : TFiler(Root, true),
      name_(Name),
      value_(Value),
      linePrefix_(std::move(LinePrefix)),
      where_(std::move(WherePrefix)) {}

// The match ignores case, and where_ then gets the spelling the class declares.
bool TReaderFiler::Claim(std::string_view Name) {
  if (found_ || !rtl::SameText(Name, name_)) return false;
  found_ = true;
  where_ += std::string(Name);
  return true;
}

void TReaderFiler::DefineBinaryProperty(std::string_view Name, TStreamProc ReadData, TStreamProc, bool) {
  // ReadData is tested before Claim, so an entry without a reader leaves Found false.
  if (!ReadData || !Claim(Name)) return;
  if (value_.Kind != TFormValue::TKind::Binary) RaiseInvalidValue(value_, where_, "binary value expected");
  rtl::TMemoryStream stream(value_.Bytes);
  WithErrorPrefix(linePrefix_ + "Error reading " + where_ + ": ", TStreaming::Reading,
                  [&] { ReadData(stream); });
}

void TReaderFiler::DefineProperty(std::string_view Name, TReadValueProc ReadData, TWriteValueProc, bool) {
  if (!ReadData || !Claim(Name)) return;
  const TPropValue value = ReadPlainValue(value_, where_);
  WithErrorPrefix(linePrefix_ + "Error reading " + where_ + ": ", TStreaming::Reading,
                  [&] { ReadData(value); });
}

}  // namespace classes
