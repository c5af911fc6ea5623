// Reads arbitrary text as a window definition. Checks: a refusal says why, and the text reader
// agrees with the reader of parsed JSON objects (it only adds the refusal of repeated names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/window_definition_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto definition = quillmere::parse_window_definition(text);
  if (!definition && definition.error().message.empty()) std::abort();

  const auto object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) {
    if (definition || definition.error().message != "invalid JSON text") std::abort();
    return 0;
  }
  if (definition && !quillmere::read_window_definition(object)) std::abort();
  return 0;
}
