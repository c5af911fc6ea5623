#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace quillmere {

enum class HostType { kDomain, kIpv4, kIpv6, kOpaque, kEmpty };

// A URL record as the WHATWG URL standard defines it, with its serialisation.
struct Url {
  std::string href;                 // the full serialisation
  std::string scheme;               // lower case, without ':'
  std::string username;             // percent-encoded
  std::string password;             // percent-encoded
  std::optional<std::string> host;  // serialised host (IPv6 in brackets); none when null
  HostType host_type = HostType::kEmpty;
  std::optional<std::uint16_t> port;  // none when absent or the scheme's default
  std::string path;                   // serialised path: "/a/b", or the opaque path
  bool has_opaque_path = false;
  std::optional<std::string> query;     // without the leading '?'
  std::optional<std::string> fragment;  // without the leading '#'

  bool is_special() const;
  friend bool operator==(const Url&, const Url&) = default;
  // The origin's serialisation ("https://host:port", or "null" for opaque origins).
  std::string origin() const;
};

// Parses `input` against an optional base URL. The error text says what is wrong.
Result<Url> parse_url(std::string_view input, const Url* base = nullptr);

}  // namespace quillmere
