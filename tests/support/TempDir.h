#pragma once
// A temporary folder of one test (or fuzz run, or benchmark): a fresh, uniquely named folder under the
// system's temporary directory, removed with everything in it when the object goes. Tests run side by
// side, so a test never uses a fixed path of its own making.
//   testsupport::TTempDir dir;
//   std::ofstream(dir / "settings.conf") << "...";
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TTempDir {
 public:
  // Prefix starts the folder's name, to tell whose folder it is when one is left behind by a crash.
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  explicit TTempDir(std::string_view Prefix = "velmora-test");
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // So a fixture's folder passes where a path is taken.
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(std::string_view Name) const { return path_ / Name; }
  // The path of Name in the folder as a string, for the interfaces that take one.
  std::string PathOf(std::string_view Name) const { return (path_ / Name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
