#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace quillmere {

// A JSON integer from 0 to 4294967295 (a callback or event id); none for anything else.
inline std::optional<std::uint32_t> json_u32(const nlohmann::json& value) {
  std::uint64_t number = 0;
  if (value.is_number_unsigned()) {
    number = value.get<std::uint64_t>();
  } else if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
    number = static_cast<std::uint64_t>(value.get<std::int64_t>());
  } else {
    return std::nullopt;
  }
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

}  // namespace quillmere
