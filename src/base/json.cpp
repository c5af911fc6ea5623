#include "base/json.h"

#include <new>

namespace quillmere {

namespace {

constexpr int kCompactIndent = -1;
constexpr std::string_view kOutOfMemory = "not enough memory to read the JSON text";

}  // namespace

std::string to_compact_json(const nlohmann::json& value) {
  return value.dump(kCompactIndent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::expected<std::string, std::string> to_compact_json_strict(const nlohmann::json& value) {
  try {
    return value.dump(kCompactIndent, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

std::string json_quote(std::string_view text) {
  return to_compact_json(nlohmann::json(std::string(text)));
}

std::expected<nlohmann::json, std::string> parse_json(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(std::string(e.what()));
  } catch (const std::bad_alloc&) {
    // Callers run inside the web view's C callbacks, where no exception may pass.
    return std::unexpected(std::string(kOutOfMemory));
  }
}

}  // namespace quillmere
