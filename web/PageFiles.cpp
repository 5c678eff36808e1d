/*
 * Looks a request path up among the embedded files and adds a content type chosen by its ending.
 * Paths are compared whole and unchanged, so "/App.css" does not find "/app.css".
 */
#include "web/PageFiles.h"

#include <algorithm>

namespace web {
namespace {

std::string_view ContentTypeOf(std::string_view Path) {
  if (Path.ends_with(".html")) return "text/html; charset=utf-8";
  if (Path.ends_with(".css")) return "text/css; charset=utf-8";
  if (Path.ends_with(".js")) return "text/javascript; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

std::optional<TPageFile> FindPageFile(std::string_view Path) {
  const auto file = std::ranges::find(kPageFileData, Path, &TEmbeddedFile::Path);
  if (file == kPageFileData.end()) return std::nullopt;
  return TPageFile{file->Bytes, ContentTypeOf(Path)};
}

}  // namespace web
