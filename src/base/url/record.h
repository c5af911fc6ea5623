#pragma once

// The URL record the parser works on, and the basic URL parser with its state override,
// which the URL Pattern canonicalisation also drives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/url/url.h"

namespace quillmere::url_detail {

struct UrlRecord {
  std::string scheme;
  std::string username;
  std::string password;
  std::optional<std::string> host;  // serialised
  HostType host_type = HostType::kEmpty;
  std::optional<std::uint16_t> port;
  std::vector<std::string> path;
  std::optional<std::string> opaque_path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  bool is_special() const;
  bool includes_credentials() const { return !username.empty() || !password.empty(); }
};

enum class ParseState {
  kSchemeStart,
  kScheme,
  kNoScheme,
  kSpecialRelativeOrAuthority,
  kPathOrAuthority,
  kRelative,
  kRelativeSlash,
  kSpecialAuthoritySlashes,
  kSpecialAuthorityIgnoreSlashes,
  kAuthority,
  kHost,
  kHostname,
  kPort,
  kFile,
  kFileSlash,
  kFileHost,
  kPathStart,
  kPath,
  kOpaquePath,
  kQuery,
  kFragment,
};

bool is_special_scheme(std::string_view scheme);
std::optional<std::uint16_t> default_port(std::string_view scheme);

// The basic URL parser. Without a state override it trims the input and fills `url` from
// scratch; with one it edits `url` in place as the URL setters do.
Result<void> basic_parse(std::string_view input, const UrlRecord* base, UrlRecord& url,
                         std::optional<ParseState> state_override = {});

std::string serialize_path(const UrlRecord& url);
std::string serialize(const UrlRecord& url, bool exclude_fragment = false);
Url to_url(const UrlRecord& record);
UrlRecord to_record(const Url& url);

}  // namespace quillmere::url_detail
