/*
 * Splits a listen setting or a Host header into host and port and decides from the text alone,
 * without resolving names, whether the host is loopback. ParseListen and IsLoopbackHost share the
 * same two helpers, but only ParseListen demands a port and checks its number; the port of a Host
 * header is split off and ignored. LooksLikePath stands apart from both.
 */
#include "web/ListenAddress.h"

#include <arpa/inet.h>

#include <charconv>

namespace web {
namespace {

bool IsLoopbackAddress(const std::string& Host) {
  if (Host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, Host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, Host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Splits HOST:PORT or [V6]:PORT; the port may be missing when PortRequired is false.
bool SplitHostPort(std::string_view Text, bool PortRequired, std::string& Host, std::string_view& Port) {
  Port = {};
  if (Text.starts_with('[')) {
    const auto close = Text.find(']');
    if (close == std::string_view::npos) return false;
    // For "[::1]:8080" the bracket closes at 4, so the three characters from 1 are the host "::1"
    // and ":8080" is left.
    Host = std::string(Text.substr(1, close - 1));
    Text.remove_prefix(close + 1);
    if (Text.empty()) return !PortRequired;
    if (Text.front() != ':') return false;
    Port = Text.substr(1);
    return true;
  }
  // Searching from the end leaves any earlier colon in Host, where the check below finds it: "::1"
  // splits into ":" and "1" and is refused.
  const auto colon = Text.rfind(':');
  if (colon == std::string_view::npos) {
    Host = std::string(Text);
    return !PortRequired;
  }
  Host = std::string(Text.substr(0, colon));
  if (Host.find(':') != std::string::npos) return false;  // IPv6 needs its brackets
  Port = Text.substr(colon + 1);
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
  // from_chars stops at the first character that is no digit, so "80x" is caught by end; "-1" and
  // "70000" parse and need the range check.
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
    // Two dots count only as a whole step: "a/../b" matches, "a..b" and "..." do not.
    const bool stepStart = at == 0 || Value[at - 1] == '/' || Value[at - 1] == '\\';
    const bool stepEnd = at + 2 == Value.size() || Value[at + 2] == '/' || Value[at + 2] == '\\';
    if (stepStart && stepEnd) return true;
  }
  return false;
}

}  // namespace web
