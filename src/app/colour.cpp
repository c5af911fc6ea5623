/*
 * Turns the written forms of a colour into four 8-bit components. read_colour chooses by JSON
 * type: a string goes to parse_hex_colour, while array elements and object members pass one by one
 * through read_component. Only the hex path sets kInvalidHexColour, so a caller can tell its
 * refusals from the others.
 */
#include "app/colour.h"

#include <array>
#include <nlohmann/json.hpp>

#include "base/hex_digits.h"

namespace quillmere {
namespace {

Result<std::uint8_t> read_component(const nlohmann::json& value, std::string_view what) {
  // The type is tested first because get throws on a value that is not a number; 12.0 counts as a
  // float and is refused.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > 255) {
    return fail("invalid colour " + std::string(what) + ": expected an integer from 0 to 255");
  }
  return static_cast<std::uint8_t>(value.get<std::int64_t>());
}

}  // namespace

Result<Colour> parse_hex_colour(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) {
    return fail(ErrorKind::kInvalidHexColour, std::string(kHexColourLengthError));
  }
  std::array<int, 8> digits{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = hex_digit_value(text[i]);
    if (digits[i] < 0) return fail(ErrorKind::kInvalidHexColour, std::string(kHexColourDigitError));
  }
  // `i` is the place of the high digit: "1f" gives 1 * 16 + 15 = 31.
  auto pair = [&](std::size_t i) {
    return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]);
  };
  // A short digit is doubled: f becomes ff (15 * 17 = 255) and 8 becomes 88 (8 * 17 = 136).
  if (text.size() == 3) {
    return Colour{static_cast<std::uint8_t>(digits[0] * 17),
                  static_cast<std::uint8_t>(digits[1] * 17),
                  static_cast<std::uint8_t>(digits[2] * 17), 255};
  }
  return Colour{pair(0), pair(2), pair(4), text.size() == 8 ? pair(6) : std::uint8_t{255}};
}

Result<Colour> read_colour(const nlohmann::json& value) {
  static constexpr std::array<std::string_view, 4> kComponents{"red", "green", "blue", "alpha"};
  if (value.is_string()) return parse_hex_colour(value.get_ref<const std::string&>());
  // Alpha starts at 255, so an array of three is opaque.
  std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
  if (value.is_array()) {
    if (value.size() != 3 && value.size() != 4) {
      return fail("invalid colour: expected an array of 3 or 4 integers");
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto part = read_component(value[i], kComponents[i]);
      if (!part) return fail(part.error());
      parts[i] = *part;
    }
    return Colour{parts[0], parts[1], parts[2], parts[3]};
  }
  if (value.is_object()) {
    // Unknown names are refused before missing ones are looked for.
    for (const auto& [name, member] : value.items()) {
      bool known = false;
      for (auto component : kComponents) known = known || name == component;
      if (!known) {
        return fail("unknown field `" + name +
                    "`, expected one of `red`, `green`, `blue`, `alpha`");
      }
    }
    // Unlike an array, an object must give all four members, alpha included.
    for (std::size_t i = 0; i < kComponents.size(); ++i) {
      auto member = value.find(std::string(kComponents[i]));
      if (member == value.end()) {
        return fail("missing field `" + std::string(kComponents[i]) + "`");
      }
      auto part = read_component(*member, kComponents[i]);
      if (!part) return fail(part.error());
      parts[i] = *part;
    }
    return Colour{parts[0], parts[1], parts[2], parts[3]};
  }
  return fail(
      std::string("invalid colour: expected a hex text, an array of integers or an object"));
}

}  // namespace quillmere
