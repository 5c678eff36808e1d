#include "tools/attendant/ServiceLog.h"

#include <unistd.h>

#include <mutex>
#include <string>

namespace attendant {
namespace {

std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void Log(TPriority Priority, std::string_view Text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line = "<" + std::to_string(static_cast<int>(Priority)) + ">";
  for (const char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    } else {
      line += c;
    }
  }
  line += '\n';
  const std::lock_guard<std::mutex> hold(LogLock());
  // One write per line, so lines of several threads never mix; a log that is gone loses the line.
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace attendant
