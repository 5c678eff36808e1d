/*
 * Makes, reads and checks password hashes with libsodium. RunHashPassword turns a line of input
 * into the hash line, ReadPasswordFile fetches that line from its file, and PasswordMatches tests
 * a password against it. Each step that needs libsodium starts it first, and a file that cannot be
 * used ends in EWebSettings.
 */
#include "web/Password.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "platform/rtl/UniqueFd.h"

namespace web {
namespace {

// A password file is one short line; anything much longer is not one.
constexpr size_t kMaxPasswordFileBytes = 4096;

void StartSodium() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure and
  // repeated calls do no harm.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string Trimmed(std::string_view Text) {
  const auto first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = Text.find_last_not_of(" \t\r\n");
  return std::string(Text.substr(first, last - first + 1));
}

}  // namespace

std::string HashPassword(std::string_view Password) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  // The text carries its own random salt and cost limits. Hashing one password twice therefore
  // gives two different lines, and only PasswordMatches can compare, never ==.
  if (crypto_pwhash_str(hash, Password.data(), Password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash the password");
  return hash;
}

bool PasswordMatches(const std::string& Hash, std::string_view Password) {
  StartSodium();
  return crypto_pwhash_str_verify(Hash.c_str(), Password.data(), Password.size()) == 0;
}

std::string ReadPasswordFile(const std::string& Path) {
  const std::string what = "password-file " + Path + ": ";
  const rtl::UniqueFd file(open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.IsOpen()) {
    // Saved at once, since building the message could change errno.
    const int error = errno;
    if (error == ELOOP) throw EWebSettings(what + "it is a symbolic link, which is not followed");
    throw EWebSettings(what + std::strerror(error));
  }
  struct stat info {};
  std::string text(kMaxPasswordFileBytes, '\0');
  ssize_t got = -1;
  if (fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode))
    got = read(file.Get(), text.data(), text.size());
  const int error = errno;
  // info starts zeroed, so a failed fstat ends here too. The type is judged before got, which is
  // still -1 when nothing was read.
  if (!S_ISREG(info.st_mode)) throw EWebSettings(what + "not a regular file");
  if (got < 0) throw EWebSettings(what + std::strerror(error));
  text.resize(static_cast<size_t>(got));
  // Without a line end, find gives npos and the whole text is taken.
  const std::string hash = Trimmed(text.substr(0, text.find('\n')));
  StartSodium();
  // The size limit counts the closing zero, so a hash must be shorter than it. needs_rehash gives
  // -1 for text that is no hash and 1 for a hash with other cost limits; only the first is
  // refused.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES ||
      crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0)
    throw EWebSettings(what + "holds no password hash; make the line with velmora-attendant --hash-password");
  return hash;
}

int RunHashPassword(std::istream& In, std::ostream& Out, std::ostream& Err) {
  std::string password;
  std::getline(In, password);
  // getline drops only the '\n', so input with CRLF line ends would otherwise hash the '\r' as
  // part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    Err << "velmora-attendant: --hash-password reads the password from standard input; it was empty\n";
    return 1;
  }
  try {
    Out << HashPassword(password) << '\n';
  } catch (const std::exception& failure) {
    Err << "velmora-attendant: " << failure.what() << '\n';
    return 1;
  }
  sodium_memzero(password.data(), password.size());
  // A hash that could not be written to Out must not count as success.
  return Out ? 0 : 1;
}

}  // namespace web
