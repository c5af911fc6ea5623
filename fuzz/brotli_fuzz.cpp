// Brotli decoding of arbitrary bytes, alone and as an entry of a content bundle: an error or a
// result, never a crash or a hang, and the bundle reads back exactly what the decoder gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/content_bundle.h"
#include "base/brotli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> compressed(data, size);
  const auto decoded = quillmere::brotli_decode(compressed);

  quillmere::ContentBundle bundle;
  bundle.entries.push_back({"index.html", compressed});
  const auto read = bundle.read("index.html");
  if (read.has_value() != decoded.has_value()) std::abort();
  if (read && *read != *decoded) std::abort();
  return 0;
}
