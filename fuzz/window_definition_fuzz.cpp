// Reads arbitrary text as a window definition; refusals are fine, crashes are not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/window_definition_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto definition = quillmere::parse_window_definition(text);
  if (!definition && definition.error().empty()) __builtin_trap();
  return 0;
}
