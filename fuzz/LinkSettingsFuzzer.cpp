// fuzz_link_settings: a settings file as the program loads it (links::LinkSettingsFromText), then
// what the program does with the settings: every link's address and the browser command split into
// words. Every warning names the file; a value keeps its default or is free of control characters
// (a tab aside), so no address carries one; splitting gives words or raises rtl::EConvertError.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/browser/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "shell/links/LinkAddress.h"
#include "shell/links/LinkSettings.h"
#include "shell/links/LinkTable.h"

namespace {

constexpr char kSource[] = "fuzz.conf";

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_link_settings: %s\n", What.c_str());
  std::abort();
}

bool HasControlCharacter(std::string_view S) {
  return std::ranges::any_of(S, [](char C) {
    const auto code = static_cast<unsigned char>(C);
    return (code < 0x20 && C != '\t') || code == 0x7F;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const links::LoadedLinkSettings loaded = links::LinkSettingsFromText(text, kSource);
  for (const std::string& warning : loaded.warnings)
    if (!warning.starts_with(std::string(kSource) + ":")) Fail("a warning without its file: " + warning);

  const links::LinkSettings& settings = loaded.settings;
  for (const std::string* value : {&settings.ClickServerHost, &settings.PublisherId, &settings.BooksellerHost,
                                   &settings.AssociateTag, &settings.browserCommand})
    if (HasControlCharacter(*value)) Fail("a control character in a setting");
  for (const links::LinkRow& row : links::LinkTable()) {
    const std::string address = links::BuildAddress(row, settings);
    if (!address.starts_with("http://") || HasControlCharacter(address)) Fail("a bad address: " + address);
  }
  try {
    browser::SplitCommand(settings.browserCommand);
  } catch (const rtl::EConvertError&) {
    // an unterminated quote: each click reports it
  }
  return 0;
}
