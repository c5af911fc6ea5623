// Looks arbitrary request paths up in the embedded bundle: the index.html fallback means every
// path must be found.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/content_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const quillmere::SecuritySettings settings = quillmere::security_settings();
  static const quillmere::ContentLookup lookup(quillmere::embedded_content_bundle(), settings);
  std::string_view path(reinterpret_cast<const char*>(data), size);
  auto content = lookup.lookup(path);
  if (!content || content->mime_type.empty()) __builtin_trap();
  return 0;
}
