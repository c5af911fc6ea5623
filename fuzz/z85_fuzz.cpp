// z85_decode on arbitrary text; whatever decodes must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/z85.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bytes = quillmere::z85_decode(text);
  if (!bytes) return 0;
  const auto encoded = quillmere::z85_encode(*bytes);
  if (!encoded || *encoded != text) std::abort();
  return 0;
}
