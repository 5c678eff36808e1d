#include "tools/modemsim/TrafficLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/rtl/EscapedText.h"

namespace modemsim {

TrafficLog::TrafficLog(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600)) {
  if (!fd_.IsOpen()) throw std::system_error(errno, std::generic_category(), "cannot open log " + path);
}

void TrafficLog::Received(std::string_view bytes) {
  // One line per command line keeps the file readable; a line that a read split goes on the next line.
  while (!bytes.empty()) {
    const size_t cr = bytes.find('\r');
    const size_t length = cr == std::string_view::npos ? bytes.size() : cr + 1;
    WriteLine("< " + rtl::EscapedText(bytes.substr(0, length)));
    bytes.remove_prefix(length);
  }
}

void TrafficLog::Note(std::string_view text) { WriteLine("# " + std::string(text)); }

void TrafficLog::WriteLine(std::string line) {
  if (!fd_.IsOpen()) return;
  line += '\n';
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_.Get(), rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a full disk must not stop the modem
    rest.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace modemsim
