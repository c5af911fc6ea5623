// Sniffs arbitrary bytes; any answer is fine as long as reading stays inside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/mime_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto type = quillmere::sniff_mime_type(std::span(data, size));
  if (type && type->empty()) __builtin_trap();
  return 0;
}
