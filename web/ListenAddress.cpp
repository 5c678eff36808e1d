#include "web/ListenAddress.h"

#include <arpa/inet.h>

#include <charconv>

namespace web {
namespace {

bool IsLoopbackAddress(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Splits HOST:PORT or [V6]:PORT; the port may be missing when PortRequired is false.
bool SplitHostPort(std::string_view text, bool portRequired, std::string& host, std::string_view& port) {
  port = {};
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return false;
    host = std::string(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    if (text.empty()) return !portRequired;
    if (text.front() != ':') return false;
    port = text.substr(1);
    return true;
  }
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    host = std::string(text);
    return !portRequired;
  }
  host = std::string(text.substr(0, colon));
  if (host.find(':') != std::string::npos) return false;  // IPv6 needs its brackets
  port = text.substr(colon + 1);
  return true;
}

}  // namespace

std::optional<TListenAddress> ParseListen(std::string_view Text, std::string& Why) {
  TListenAddress address;
  std::string_view port;
  if (!SplitHostPort(Text, true, address.Host, port) || address.Host.empty()) {
    Why = "'" + std::string(Text) + "' is not HOST:PORT (an IPv6 address in brackets: [::1]:8080)";
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.Port);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || address.Port < 0 ||
      address.Port > 65535) {
    Why = "'" + std::string(port) + "' is not a port number (0 to 65535)";
    return std::nullopt;
  }
  address.Loopback = IsLoopbackAddress(address.Host);
  return address;
}

bool IsLoopbackHost(std::string_view HostHeader) {
  std::string host;
  std::string_view port;
  return SplitHostPort(HostHeader, false, host, port) && IsLoopbackAddress(host);
}

bool LooksLikePath(std::string_view Value) {
  if (Value.starts_with('/') || Value.starts_with('\\')) return true;
  for (size_t at = Value.find(".."); at != std::string_view::npos; at = Value.find("..", at + 1)) {
    const bool stepStart = at == 0 || Value[at - 1] == '/' || Value[at - 1] == '\\';
    const bool stepEnd = at + 2 == Value.size() || Value[at + 2] == '/' || Value[at + 2] == '\\';
    if (stepStart && stepEnd) return true;
  }
  return false;
}

}  // namespace web
