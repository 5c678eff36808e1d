#pragma once
// The page's files (web/page), built into the program so the page works without files of its own.
#include <optional>
#include <span>
#include <string_view>

namespace web {

struct TEmbeddedFile {
  std::string_view Path;  // "/app.css"
  std::string_view Bytes;
};

// Every built-in file; generated at build time.
extern const std::span<const TEmbeddedFile> kPageFileData;

struct TPageFile {
  std::string_view Bytes;
  std::string_view ContentType;
};

// The file of exactly that path ("/app.css"), or nothing: no other path reaches a file.
std::optional<TPageFile> FindPageFile(std::string_view Path);

}  // namespace web
