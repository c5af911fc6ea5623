/*
 * Brings the literal text of a URL pattern component into the form the URL parser would give it.
 * Most functions run basic_parse on a fresh record, starting in the state for their component, and
 * read back the one field it filled; a parse error is passed on. Userinfo is percent-encoded
 * directly, and IPv6 text is handled character by character. Empty text stays empty.
 */
#include "base/url_pattern/canonicalize.h"

#include "base/url/record.h"
#include "base/url/text.h"

namespace quillmere::url_pattern_detail {
namespace {

using url_detail::ParseState;
using url_detail::UrlRecord;

constexpr std::string_view kInvalidIpv6 = "invalid pattern: invalid IPv6 hostname";

}  // namespace

Canonical canonicalize_protocol(std::string value) {
  if (value.empty()) return value;
  UrlRecord url;
  // The dummy host completes a URL, so the scheme goes through a normal parse from the start.
  auto parsed = url_detail::basic_parse(value + "://dummy.invalid/", nullptr, url);
  if (!parsed) return fail(parsed.error());
  return url.scheme;
}

Canonical canonicalize_username(std::string value) {
  if (value.empty()) return value;
  return url_detail::percent_encode(url_detail::decode_utf8(value), kUserinfoPercentEncodeSet);
}

Canonical canonicalize_password(std::string value) { return canonicalize_username(value); }

Canonical canonicalize_hostname(std::string value) {
  if (value.empty()) return value;
  UrlRecord url;
  auto parsed = url_detail::basic_parse(value, nullptr, url, ParseState::kHostname);
  if (!parsed) return fail(parsed.error());
  return url.host.value_or("");
}

// Works on single characters and not on the address as a whole, so a piece of an address is
// accepted: "[FE80:" becomes "[fe80:".
Canonical canonicalize_ipv6_hostname(std::string value) {
  std::string out;
  for (char c : value) {
    const auto cp = static_cast<char32_t>(static_cast<unsigned char>(c));
    if (!url_detail::is_ascii_hex_digit(cp) && c != '[' && c != ']' && c != ':') {
      return fail(std::string(kInvalidIpv6));
    }
    out.push_back(static_cast<char>(url_detail::ascii_lower(cp)));
  }
  return out;
}

Canonical canonicalize_port(std::string value, std::string_view protocol) {
  if (value.empty()) return value;
  UrlRecord url;
  // The scheme tells the parser which port is the default. That one comes back unset, so 443 with
  // "https" gives an empty string.
  url.scheme = std::string(protocol);
  auto parsed = url_detail::basic_parse(value, nullptr, url, ParseState::kPort);
  if (!parsed) return fail(parsed.error());
  return url.port ? std::to_string(*url.port) : std::string();
}

Canonical canonicalize_pathname(std::string value) {
  if (value.empty()) return value;
  const bool leading_slash = value.front() == '/';
  // The added '/' makes the path absolute, and the '-' keeps a first segment such as ".." from
  // being resolved as a dot segment: "../x" is parsed as "/-../x" and then loses its first two
  // characters again.
  const std::string modified = leading_slash ? value : "/-" + value;
  UrlRecord url;
  auto parsed = url_detail::basic_parse(modified, nullptr, url, ParseState::kPathStart);
  if (!parsed) return fail(parsed.error());
  std::string result = url_detail::serialize_path(url);
  if (!leading_slash) result.erase(0, 2);
  return result;
}

Canonical canonicalize_opaque_pathname(std::string value) {
  if (value.empty()) return value;
  UrlRecord url;
  // Parsing starts in the middle of a URL, so the field is created here; the dereference below
  // needs it to hold a value.
  url.opaque_path = std::string();
  auto parsed = url_detail::basic_parse(value, nullptr, url, ParseState::kOpaquePath);
  if (!parsed) return fail(parsed.error());
  return *url.opaque_path;
}

Canonical canonicalize_search(std::string value) {
  if (value.empty()) return value;
  UrlRecord url;
  url.query = std::string();
  auto parsed = url_detail::basic_parse(value, nullptr, url, ParseState::kQuery);
  if (!parsed) return fail(parsed.error());
  return *url.query;
}

Canonical canonicalize_hash(std::string value) {
  if (value.empty()) return value;
  UrlRecord url;
  url.fragment = std::string();
  auto parsed = url_detail::basic_parse(value, nullptr, url, ParseState::kFragment);
  if (!parsed) return fail(parsed.error());
  return *url.fragment;
}

}  // namespace quillmere::url_pattern_detail
