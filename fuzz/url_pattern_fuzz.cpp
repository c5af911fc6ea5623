// Compiles the first line of the input as a URL pattern (alone, and against a base URL) and
// tests it against the URL on the second line. Checks that four ways of matching agree
// (test and exec on the parsed URL, exec on its serialisation, and the pattern compiled again
// from its own normalised components).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "base/url/url.h"
#include "base/url_pattern/url_pattern.h"

namespace {

using quillmere::UrlPattern;
using quillmere::UrlPatternComponent;

// The pattern compiled from `pattern`'s normalised components. Reading a dictionary drops one
// ':' after the protocol, one '?' before the search and one '#' before the hash, patterns or
// not, so each gets its delimiter back. The standard's pattern strings are not a normal form:
// "{/}?" in a hostname normalises to "{}?" and that to "", and an empty fixed part between two
// wildcards ("/a/..*b/..***?" gives "/{*}***?") leaves nothing to keep them apart, so they may
// differ or not compile again; what compiles must match the same URLs.
std::optional<UrlPattern> from_normalised_components(const UrlPattern& pattern) {
  const auto c = [&](UrlPatternComponent component) {
    return pattern.component_pattern(component);
  };
  const quillmere::UrlPatternInit init{.protocol = c(UrlPatternComponent::kProtocol) + ":",
                                       .username = c(UrlPatternComponent::kUsername),
                                       .password = c(UrlPatternComponent::kPassword),
                                       .hostname = c(UrlPatternComponent::kHostname),
                                       .port = c(UrlPatternComponent::kPort),
                                       .pathname = c(UrlPatternComponent::kPathname),
                                       .search = "?" + c(UrlPatternComponent::kSearch),
                                       .hash = "#" + c(UrlPatternComponent::kHash)};
  auto again = UrlPattern::parse(init);
  if (!again) return std::nullopt;
  return std::move(*again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view pattern_text = input.substr(0, newline);
  const std::string_view url_text =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const auto url = quillmere::parse_url(url_text);
  for (const auto& pattern :
       {UrlPattern::parse(pattern_text), UrlPattern::parse(pattern_text, "https://app.test/a/")}) {
    if (!pattern) continue;
    const auto normalised = from_normalised_components(*pattern);
    (void)pattern->exec(url_text, "https://app.test/");
    if (!url) continue;
    const bool matched = pattern->test(*url);
    if (pattern->exec(*url).has_value() != matched) std::abort();
    if (pattern->exec(url->href).has_value() != matched) std::abort();
    if (normalised && normalised->test(*url) != matched) std::abort();
  }
  return 0;
}
