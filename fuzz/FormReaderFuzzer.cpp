// fuzz_form_reader: arbitrary text read as the form definition of a TTestForm (the form test classes).
// A read either succeeds or raises an rtl::Exception that leaves the form as it was (no components,
// no state flags). What a successful read gives is written, read into a new form and written again:
// both steps must succeed and the two texts must be the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/FormTestClasses.h"

namespace {

using classes::TComponent;
using formtest::TTestForm;

[[noreturn]] void Fail(const std::string& What, const std::string& Text = {}) {
  std::fprintf(stderr, "fuzz_form_reader: %s\n%s\n", What.c_str(), Text.c_str());
  std::abort();
}

bool AnyStateLeft(const TComponent& Root) {
  if (Root.ComponentState() != 0) return true;
  for (int i = 0; i < Root.ComponentCount(); ++i)
    if (Root.Components(i)->ComponentState() != 0) return true;
  return false;
}

std::string WriteOrFail(const TTestForm& Form, const char* Which) {
  try {
    return classes::WriteComponent(Form);
  } catch (const rtl::Exception& e) {
    Fail(std::string("writing ") + Which + " failed: " + e.Message());
  }
}

void CheckRoundTrip(const TTestForm& Form) {
  const std::string written = WriteOrFail(Form, "the form that was read");
  auto copy = classes::MakeOwned<TTestForm>(nullptr);
  try {
    classes::ReadComponent(*copy, written);
  } catch (const rtl::Exception& e) {
    Fail("reading what was written failed: " + e.Message() + "\n--- written ---", written);
  }
  const std::string rewritten = WriteOrFail(*copy, "the form read back");
  if (rewritten != written)
    Fail("the form read back writes differently\n--- first ---\n" + written + "--- second ---", rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  formtest::RegisterTestClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  auto form = classes::MakeOwned<TTestForm>(nullptr);
  try {
    classes::ReadComponent(*form, text);
  } catch (const rtl::Exception&) {
    if (form->ComponentCount() != 0 || form->Panel1 || form->Skin1 || form->Label1 || AnyStateLeft(*form))
      Fail("a failed read left components or state behind");
    return 0;
  }
  if (AnyStateLeft(*form)) Fail("a successful read left state flags set");
  CheckRoundTrip(*form);
  return 0;
}
