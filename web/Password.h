#pragma once
// The page's password, kept only as a slow salted hash (libsodium's Argon2id string form).
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace web {

// A setting of the page that cannot be used: the text says which and why.
class EWebSettings : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The line for the password file. Throws std::runtime_error when the memory for hashing is not there.
std::string HashPassword(std::string_view Password);

// Constant work whatever the password; false for a hash this code cannot read.
bool PasswordMatches(const std::string& Hash, std::string_view Password);

// The hash in the file (its first line, blanks around it dropped). The file is opened without
// following a link and must be a regular file holding a hash that HashPassword made.
std::string ReadPasswordFile(const std::string& Path);

// velmora-attendant --hash-password: the password is the first line of In (without its line end);
// prints the hash line to Out, or the reason to Err. Returns the exit status.
int RunHashPassword(std::istream& In, std::ostream& Out, std::ostream& Err);

}  // namespace web
