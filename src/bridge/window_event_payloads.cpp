/*
 * Builds the JSON payloads of window events from plain numbers, flags and paths. The nested braces
 * become JSON objects because each inner pair starts with a string, and the larger payloads reuse
 * the helpers for sizes and positions.
 */
#include "bridge/window_event_payloads.h"

#include <cmath>

#include "base/utf8.h"

namespace quillmere {
namespace {

constexpr const char* kInvalidPath = "path contains invalid UTF-8 characters";

// JSON has no NaN or infinity, so the null is made explicit here.
nlohmann::json number(double value) {
  return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

nlohmann::json position(double x, double y) { return {{"x", number(x)}, {"y", number(y)}}; }

}  // namespace

nlohmann::json resize_payload(std::uint32_t width, std::uint32_t height) {
  return {{"width", width}, {"height", height}};
}

nlohmann::json move_payload(std::int32_t x, std::int32_t y) { return {{"x", x}, {"y", y}}; }

nlohmann::json scale_change_payload(double scale_factor, std::uint32_t width,
                                    std::uint32_t height) {
  return {{"scaleFactor", number(scale_factor)}, {"size", resize_payload(width, height)}};
}

// The payload is a bare JSON string, not an object.
nlohmann::json theme_payload(bool dark) { return dark ? "dark" : "light"; }

std::expected<nlohmann::json, std::string> drag_payload(std::span<const std::string> paths,
                                                        double x, double y) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& path : paths) {
    // One bad path fails the whole payload, since the JSON library throws when it serialises
    // invalid UTF-8. An empty list of paths is accepted.
    if (!is_valid_utf8(path)) return std::unexpected(std::string(kInvalidPath));
    list.push_back(path);
  }
  return nlohmann::json{{"paths", std::move(list)}, {"position", position(x, y)}};
}

nlohmann::json drag_over_payload(double x, double y) { return {{"position", position(x, y)}}; }

}  // namespace quillmere
