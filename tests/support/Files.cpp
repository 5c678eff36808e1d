/*
 * Reads and replaces whole files in binary mode, so the bytes pass through unchanged.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

std::string FileText(const std::filesystem::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFileText(const std::filesystem::path& Path, std::string_view Bytes) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // A failed open or write leaves the stream failed, so this one check covers those and the flush.
  if (!file.flush()) throw std::runtime_error("cannot write " + Path.string());
}

}  // namespace testsupport
