// fuzz_web_request: what the web page reads from a request, on arbitrary bytes: the Cookie header,
// the Host header, parameter values and text from the line in JSON. A cookie's value is a piece of the
// header; JsonText holds no < > & and reads back as the same text wherever the bytes were UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/ListenAddress.h"
#include "web/SafeText.h"
#include "web/Sessions.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_web_request: %s\n", What.c_str());
  std::abort();
}

bool IsAscii(std::string_view Text) {
  for (const char c : Text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  const std::string value = web::CookieValue(text, "velmora_session");
  if (!value.empty() && text.find(value) == std::string::npos)
    Fail("a cookie value that is not in the header");
  web::IsLoopbackHost(text);
  web::LooksLikePath(text);
  std::string why;
  web::ParseListen(text, why);

  const std::string json = web::JsonText({{"name", text}});
  if (json.find_first_of("<>&") != std::string::npos) Fail("markup characters in JSON: " + json);
  const nlohmann::json back = nlohmann::json::parse(json, nullptr, false);
  if (back.is_discarded()) Fail("JSON that does not parse: " + json);
  if (IsAscii(text) && back["name"] != text) Fail("JSON that reads back differently: " + json);
  return 0;
}
