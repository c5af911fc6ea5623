// Compiles the first line of the input as a URL pattern (alone, and against a base URL) and
// tests it against the URL on the second line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/url/url.h"
#include "base/url_pattern/url_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view pattern_text = input.substr(0, newline);
  const std::string_view url_text =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const auto url = quillmere::parse_url(url_text);
  for (const auto& pattern : {quillmere::UrlPattern::parse(pattern_text),
                              quillmere::UrlPattern::parse(pattern_text, "https://app.test/a/")}) {
    if (!pattern) continue;
    if (url) (void)pattern->test(*url);
    (void)pattern->exec(url_text, "https://app.test/");
  }
  return 0;
}
