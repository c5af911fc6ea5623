#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "base/error.h"

namespace quillmere {

// Four 8-bit components; the written forms are hex texts, arrays and objects.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;

  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr std::string_view kHexColourLengthError =
    "Invalid hex color length, must be either 3, 6 or 8, for example: #fff, #ffffff, or #ffffffff";
inline constexpr std::string_view kHexColourDigitError =
    "Invalid hex color, must only contain hexadecimal digits, for example: #fff, #ffffff, or "
    "#ffffffff";

// "#fff", "#ffffff" or "#ffffffff", the "#" optional. Fails with ErrorKind::kInvalidHexColour.
Result<Colour> parse_hex_colour(std::string_view text);

// A hex text, an array of 3 or 4 integers 0-255, or an object {red, green, blue, alpha}.
Result<Colour> read_colour(const nlohmann::json& value);

}  // namespace quillmere
