#pragma once
// The [web] listen setting: HOST:PORT, an IPv6 address in brackets ([::1]:8080); port 0 takes any free
// port (tests). Loopback means 127.0.0.0/8, ::1 or localhost.
#include <optional>
#include <string>
#include <string_view>

namespace web {

struct TListenAddress {
  std::string Host;  // without brackets
  int Port = 0;
  bool Loopback = false;
};

// Nothing, with the reason in Why, for text that is not such an address.
std::optional<TListenAddress> ParseListen(std::string_view Text, std::string& Why);

// A Host header that names this machine's loopback (localhost, 127.x.y.z, [::1], with or without a
// port): what a page bound to loopback answers to, so another site's name resolved to 127.0.0.1
// cannot read it.
bool IsLoopbackHost(std::string_view HostHeader);

// A parameter value that looks like a path (a ".." step, or starting with / or \): refused as not
// found, since nothing here is found by a path from a request.
bool LooksLikePath(std::string_view Value);

}  // namespace web
