#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace quillmere {

// Payloads of the window events, in physical pixels. Non-finite numbers are written as null.
nlohmann::json resize_payload(std::uint32_t width, std::uint32_t height);
nlohmann::json move_payload(std::int32_t x, std::int32_t y);
nlohmann::json scale_change_payload(double scale_factor, std::uint32_t width, std::uint32_t height);
nlohmann::json theme_payload(bool dark);
// "shell://drag-enter" and "shell://drag-drop". Fails for a path that is not valid UTF-8.
std::expected<nlohmann::json, std::string> drag_payload(std::span<const std::string> paths,
                                                        double x, double y);
// "shell://drag-over": the position only.
nlohmann::json drag_over_payload(double x, double y);

}  // namespace quillmere
