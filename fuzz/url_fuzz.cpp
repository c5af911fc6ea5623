// Parses arbitrary bytes as a URL, alone and against a base, and checks that what parses
// serialises to a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/url/url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  static const auto base = quillmere::parse_url("https://user:pw@app.test:8443/a/b?q#f");
  for (const quillmere::Url* with : {static_cast<const quillmere::Url*>(nullptr), &*base}) {
    const auto url = quillmere::parse_url(input, with);
    if (!url) continue;
    const auto again = quillmere::parse_url(url->href);
    if (!again || again->href != url->href) std::abort();
    (void)url->origin();
  }
  return 0;
}
