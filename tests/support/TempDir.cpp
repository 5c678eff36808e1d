#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace testsupport {

TTempDir::TTempDir(std::string_view Prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(Prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                            std::error_code(errno, std::system_category()));
  path_ = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;  // a folder that cannot be removed must not end the test run
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
