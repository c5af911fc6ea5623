// The glob matcher over arbitrary patterns and texts: the input is split at the first
// '\n' into pattern and text. Checks two properties that hold for every pattern: a pattern
// without special characters matches only itself, and "*" before or after any pattern
// matches whatever the pattern matches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/glob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = input.find('\n');
  const std::string_view pattern = input.substr(0, nl);
  const std::string_view text = nl == std::string_view::npos ? input : input.substr(nl + 1);

  const bool matched = quillmere::glob_match(pattern, text);
  if (pattern.find_first_of("*?[") == std::string_view::npos && matched != (pattern == text)) {
    std::abort();
  }
  if (matched) {
    const std::string starred = "*" + std::string(pattern) + "*";
    if (!quillmere::glob_match(starred, text)) std::abort();
  }
  return 0;
}
