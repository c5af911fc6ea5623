// Percent-decoding and UTF-8 repair of arbitrary bytes, with the invariants that hold for any
// input: repaired text is valid, valid text is left alone, and encoding round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/percent.h"
#include "base/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string decoded = quillmere::percent_decode(bytes);
  const std::string text = quillmere::percent_decode_utf8(bytes);
  if (!quillmere::is_valid_utf8(text)) std::abort();
  if (quillmere::repair_utf8(text) != text) std::abort();
  if (quillmere::is_valid_utf8(decoded) != (decoded == text)) std::abort();
  const std::string encoded =
      quillmere::percent_encode(bytes, quillmere::kComponentPercentEncodeSet);
  if (quillmere::percent_decode(encoded) != bytes) std::abort();
  if (quillmere::percent_decode(quillmere::encode_uri_component(text)) != text) std::abort();
  return 0;
}
