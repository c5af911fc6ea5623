#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere {

using Bytes = std::vector<std::uint8_t>;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to ASCII case; the first match wins.
std::optional<std::string_view> find_header(const HeaderList& headers, std::string_view name);

// A request for one of the shell's schemes, in the canonical form "<scheme>://localhost/...".
struct HttpRequest {
  std::string method;
  std::string url;
  HeaderList headers;
  Bytes body;
};

// The answer to such a request; headers keep the order in which they were added.
struct HttpResponse {
  int status = 200;
  HeaderList headers;
  Bytes body;
};

}  // namespace quillmere
