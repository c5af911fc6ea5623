// Compiles the first line of the input as a URL pattern (alone, and against a base URL) and
// tests it against the URL on the second line. Checks that the three ways of matching agree
// (test and exec on the parsed URL, exec on its serialisation) and that a pattern compiled
// from its own normalised components, when they compile, has the same components.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/url/url.h"
#include "base/url_pattern/url_pattern.h"

namespace {

using quillmere::UrlPattern;
using quillmere::UrlPatternComponent;

constexpr UrlPatternComponent kComponents[] = {
    UrlPatternComponent::kProtocol, UrlPatternComponent::kUsername, UrlPatternComponent::kPassword,
    UrlPatternComponent::kHostname, UrlPatternComponent::kPort,     UrlPatternComponent::kPathname,
    UrlPatternComponent::kSearch,   UrlPatternComponent::kHash};

// Reading a dictionary drops one ':' after the protocol, one '?' before the search and one '#'
// before the hash, patterns or not; each gets its delimiter so that only that one is dropped.
void check_normalised_fixed_point(const UrlPattern& pattern) {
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
  // The standard's pattern strings do not always parse back: an empty fixed part between two
  // wildcards ("/a/..*b/..***?" gives "/{*}***?") leaves nothing to keep them apart.
  const auto again = UrlPattern::parse(init);
  if (!again) return;
  for (const UrlPatternComponent component : kComponents) {
    if (again->component_pattern(component) != pattern.component_pattern(component)) {
      std::abort();
    }
  }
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
    check_normalised_fixed_point(*pattern);
    (void)pattern->exec(url_text, "https://app.test/");
    if (!url) continue;
    const bool matched = pattern->test(*url);
    if (pattern->exec(*url).has_value() != matched) std::abort();
    if (pattern->exec(url->href).has_value() != matched) std::abort();
  }
  return 0;
}
