// parse_semver on arbitrary text; whatever parses is canonical and ranks equal to itself.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/semver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto version = quillmere::parse_semver(text);
  if (!version) return 0;
  if (quillmere::to_string(*version) != text) std::abort();
  if (quillmere::compare_precedence(*version, *version) != 0) std::abort();
  return 0;
}
