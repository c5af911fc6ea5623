/*
 * Turns a URL pattern dictionary, plus its optional base URL, into a result with one field per
 * component. In kUrl mode values are canonicalised and a bad one ends in an error; in kPattern
 * mode supplied values are copied as pattern text, and text taken from the base is escaped so that
 * it matches literally. Inherited components are written first, then the supplied ones overwrite
 * or extend them. The protocol has to be settled before the port and pathname, whose
 * canonicalisation reads it from the result.
 */
#include "base/url_pattern/init.h"

#include "base/url/record.h"
#include "base/url_pattern/canonicalize.h"

namespace quillmere::url_pattern_detail {
namespace {

constexpr std::string_view kInvalidBaseUrl = "invalid pattern: invalid base URL";

std::string escape_pattern_string(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("+*?:{}()\\").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// Base URL text is literal, so in a pattern its special characters need a backslash: a base path
// "/a+b" becomes "/a\+b".
std::string process_base(std::string_view value, InitType type) {
  return type == InitType::kPattern ? escape_pattern_string(value) : std::string(value);
}

// A pattern may also hide its leading slash behind an escape or a group, so "\/a" and "{/a}" count
// as absolute in kPattern mode but not in kUrl mode.
bool is_absolute_pathname(std::string_view path, InitType type) {
  if (path.empty()) return false;
  if (path[0] == '/') return true;
  if (type == InitType::kUrl || path.size() < 2) return false;
  return (path[0] == '\\' || path[0] == '{') && path[1] == '/';
}

// An empty protocol is treated like a special scheme and gets the ordinary path rules; the opaque
// rules apply to other non-special schemes.
Canonical process_pathname(std::string pathname, std::string_view protocol, InitType type) {
  if (type == InitType::kPattern) return pathname;
  if (protocol.empty() || is_special_scheme_name(protocol)) return canonicalize_pathname(pathname);
  return canonicalize_opaque_pathname(pathname);
}

std::string strip_prefix(std::string value, char c) {
  if (!value.empty() && value.front() == c) value.erase(0, 1);
  return value;
}

}  // namespace

bool is_special_scheme_name(std::string_view scheme) {
  return url_detail::is_special_scheme(scheme);
}

std::expected<UrlPatternInit, std::string> process_init(const UrlPatternInit& init, InitType type) {
  UrlPatternInit result;
  if (type == InitType::kUrl) {
    // In kUrl mode a component that nobody supplies ends up as an empty string; in kPattern mode
    // it stays unset.
    result.protocol = result.username = result.password = result.hostname = result.port =
        result.pathname = result.search = result.hash = std::string();
  }
  std::optional<Url> base;
  if (init.base_url) {
    auto parsed = parse_url(*init.base_url);
    if (!parsed) return std::unexpected(std::string(kInvalidBaseUrl));
    base = std::move(*parsed);
    // A component is inherited while neither it nor an earlier one in the order protocol,
    // hostname, port, pathname, search, hash was supplied. If init gives just a search, the base
    // provides protocol, hostname, port and pathname, but not the hash. Credentials are inherited
    // in kUrl mode alone.
    const bool p = init.protocol.has_value();
    const bool h = init.hostname.has_value();
    const bool o = init.port.has_value();
    if (!p) result.protocol = process_base(base->scheme, type);
    if (type != InitType::kPattern && !p && !h && !o && !init.username) {
      result.username = process_base(base->username, type);
    }
    if (type != InitType::kPattern && !p && !h && !o && !init.username && !init.password) {
      result.password = process_base(base->password, type);
    }
    if (!p && !h) result.hostname = process_base(base->host.value_or(""), type);
    // A base without a port yields an explicit empty port, not an unset field.
    if (!p && !h && !o) result.port = base->port ? std::to_string(*base->port) : std::string();
    if (!p && !h && !o && !init.pathname) result.pathname = process_base(base->path, type);
    if (!p && !h && !o && !init.pathname && !init.search) {
      result.search = process_base(base->query.value_or(""), type);
    }
    if (!p && !h && !o && !init.pathname && !init.search && !init.hash) {
      result.hash = process_base(base->fragment.value_or(""), type);
    }
  }
  const bool pattern = type == InitType::kPattern;
  if (init.protocol) {
    std::string stripped = *init.protocol;
    // Accepts both "https" and "https:".
    if (!stripped.empty() && stripped.back() == ':') stripped.pop_back();
    if (pattern) {
      result.protocol = std::move(stripped);
    } else {
      Canonical canonical = canonicalize_protocol(std::move(stripped));
      if (!canonical) return std::unexpected(canonical.error());
      result.protocol = std::move(*canonical);
    }
  }
  std::optional<std::string> error;
  // A lambda cannot return from process_init, so the first failure is kept in `error` and later
  // calls do nothing.
  const auto set = [&](std::optional<std::string>& field, const std::optional<std::string>& value,
                       auto canonicalize) {
    if (!value || error) return;
    if (pattern) {
      field = *value;
      return;
    }
    Canonical canonical = canonicalize(*value);
    if (canonical) {
      field = std::move(*canonical);
    } else {
      error = canonical.error();
    }
  };
  set(result.username, init.username, canonicalize_username);
  set(result.password, init.password, canonicalize_password);
  set(result.hostname, init.hostname, canonicalize_hostname);
  set(result.port, init.port,
      [&](std::string v) { return canonicalize_port(std::move(v), result.protocol.value_or("")); });
  if (init.pathname && !error) {
    std::string pathname = *init.pathname;
    // A relative pathname replaces what follows the last slash of the base path: "d" against
    // "/a/b/c" gives "/a/b/d". The base part is escaped before joining, so the supplied part keeps
    // its pattern syntax.
    if (base && !base->has_opaque_path && !is_absolute_pathname(pathname, type)) {
      const std::string base_path = process_base(base->path, type);
      if (const auto slash = base_path.rfind('/'); slash != std::string::npos) {
        pathname = base_path.substr(0, slash + 1) + pathname;
      }
    }
    Canonical canonical = process_pathname(pathname, result.protocol.value_or(""), type);
    if (canonical) {
      result.pathname = std::move(*canonical);
    } else {
      error = canonical.error();
    }
  }
  set(result.search, init.search.transform([](std::string v) { return strip_prefix(v, '?'); }),
      canonicalize_search);
  set(result.hash, init.hash.transform([](std::string v) { return strip_prefix(v, '#'); }),
      canonicalize_hash);
  if (error) return std::unexpected(*error);
  return result;
}

}  // namespace quillmere::url_pattern_detail
