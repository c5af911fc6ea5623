#pragma once

#include <cstddef>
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

// The largest request body a scheme handler reads. No command of this program takes more than
// a small JSON value, and the parsed form of a JSON body can take twenty times its size in
// memory: 4 MiB keeps one request's worst case near 100 MB while leaving generous room for
// real payloads. Backends stop reading after kMaxRequestBody + 1 bytes, so a larger body
// arrives cut to that length and is refused by the handler.
inline constexpr std::size_t kMaxRequestBody = std::size_t{4} * 1024 * 1024;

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

// A response of `status` whose body is `text` and whose one header is
// "Content-Type: text/plain"; further headers may be added after it.
HttpResponse plain_text_response(int status, std::string_view text);

}  // namespace quillmere
