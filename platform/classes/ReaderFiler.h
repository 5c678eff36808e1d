#pragma once
// The filer that the form reader hands to DefineProperties when a property is not in the tables: it
// looks for the one property named in the text and reads its value into it.
#include <string>
#include <string_view>

#include "platform/classes/Filer.h"
#include "platform/classes/FormParser.h"

namespace classes {

class TReaderFiler : public TFiler {
 public:
  // LinePrefix and WherePrefix ("Line 7: ", "CoolForm1.") go into error messages.
  TReaderFiler(TComponent& Root, std::string_view Name, const TFormValue& Value, std::string LinePrefix,
               std::string WherePrefix);

  void DefineBinaryProperty(std::string_view Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override;
  void DefineProperty(std::string_view Name, TReadValueProc ReadData, TWriteValueProc WriteData,
                      bool HasData) override;

  // Whether DefineProperties defined the property that was looked for, with a way to read it.
  bool Found() const { return found_; }

 private:
  bool Claim(std::string_view Name);

  std::string name_;
  const TFormValue& value_;
  std::string linePrefix_;
  std::string where_;
  bool found_ = false;
};

}  // namespace classes
