// Event names and event targets from arbitrary bytes: a valid name is valid UTF-8, and a target
// that reads back writes the same JSON and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "bridge/event_name.h"
#include "bridge/event_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmere;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (is_valid_event_name(text) && !is_valid_utf8(text)) std::abort();

  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  const auto target = event_target_from_json(json);
  if (!target) return 0;
  const auto again = event_target_from_json(event_target_to_json(*target));
  if (!again || !(*again == *target)) std::abort();
  if (!target_admits(*target, EventTarget::any())) std::abort();
  return 0;
}
