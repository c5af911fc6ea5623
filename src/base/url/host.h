#pragma once

// Host parsing and serialisation for the URL parser.

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/url/url.h"

namespace quillmere::url_detail {

// Error texts of the URL parser that callers may recognise.
inline constexpr std::string_view kUnsupportedHost = "unsupported host";

struct ParsedHost {
  HostType type = HostType::kEmpty;
  std::string serialized;  // IPv6 in brackets, IPv4 dotted
};

// The host parser: `is_opaque` for hosts of non-special schemes.
Result<ParsedHost> parse_host(std::u32string_view input, bool is_opaque);

// Domain to ASCII for a decoded domain. Only ASCII input is handled; anything needing the
// IDNA mapping is refused with kUnsupportedHost.
Result<std::string> domain_to_ascii(std::u32string_view domain);

}  // namespace quillmere::url_detail
