// Parses arbitrary text as a MIME type; a parsed type must serialise to text that parses back
// to the same serialisation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/media_type.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto type = quillmere::parse_media_type(text);
  if (!type) return 0;
  auto serialized = type->serialize();
  auto again = quillmere::parse_media_type(serialized);
  if (!again || again->serialize() != serialized) __builtin_trap();
  return 0;
}
