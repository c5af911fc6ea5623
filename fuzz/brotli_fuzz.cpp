// brotli_decode on arbitrary bytes: an error or a result, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/brotli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)quillmere::brotli_decode(std::span<const std::uint8_t>(data, size));
  return 0;
}
