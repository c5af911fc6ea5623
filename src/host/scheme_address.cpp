/*
 * Translates between the two spellings of a served scheme's address by cutting and joining text,
 * without a URL parser. The way back drops the web scheme, cuts the host at the first delimiter,
 * strips the suffix and looks the rest up among the served schemes.
 */
#include "host/scheme_address.h"

#include "base/ascii_case.h"
#include "base/local_schemes.h"

namespace quillmere {

namespace {

// The text after "http://" or "https://", or none.
std::optional<std::string_view> after_web_scheme(std::string_view address) {
  for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")}) {
    if (address.size() >= prefix.size() &&
        equals_ignoring_ascii_case(address.substr(0, prefix.size()), prefix)) {
      return address.substr(prefix.size());
    }
  }
  return std::nullopt;
}

}  // namespace

std::string localhost_origin(std::string_view scheme, bool use_https_scheme) {
  std::string origin = use_https_scheme ? "https://" : "http://";
  origin.append(scheme);
  origin.append(kSchemeHostSuffix);
  return origin;
}

std::optional<std::string> canonical_scheme_address(std::string_view address,
                                                    std::span<const std::string> schemes) {
  const auto rest = after_web_scheme(address);
  if (!rest) return std::nullopt;
  const std::size_t host_end = rest->find_first_of("/?#");
  const std::string_view host = rest->substr(0, host_end);
  const std::string_view tail = host_end == std::string_view::npos ? "" : rest->substr(host_end);
  // A host that is only the suffix names no scheme, and the size test keeps the subtraction from
  // wrapping. A port stays part of `host`, so "app.localhost:80" fails the suffix comparison.
  if (host.size() <= kSchemeHostSuffix.size() ||
      !equals_ignoring_ascii_case(host.substr(host.size() - kSchemeHostSuffix.size()),
                                  kSchemeHostSuffix)) {
    return std::nullopt;
  }
  const std::string_view name = host.substr(0, host.size() - kSchemeHostSuffix.size());
  for (const std::string& scheme : schemes) {
    if (!equals_ignoring_ascii_case(name, scheme)) continue;
    std::string canonical = scheme + "://" + std::string(kSchemeHost);
    if (tail.empty() || tail.front() != '/') canonical.push_back('/');
    canonical.append(tail);
    return canonical;
  }
  return std::nullopt;
}

}  // namespace quillmere
