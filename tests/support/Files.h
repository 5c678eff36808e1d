#pragma once
// Whole files as text, for tests that look at what a program wrote.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The bytes of the file; empty when it cannot be read (missing is a state tests look for).
std::string FileText(const std::filesystem::path& Path);
// Replaces the file with Bytes; throws std::runtime_error when it cannot be written.
void WriteFileText(const std::filesystem::path& Path, std::string_view Bytes);

}  // namespace testsupport
