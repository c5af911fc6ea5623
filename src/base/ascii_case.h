#pragma once

// Case folding of ASCII letters only, as protocols and file formats define it: every other
// byte, UTF-8 included, stays as it is, whatever the process's locale.

#include <string>
#include <string_view>

namespace quillmere {

// 'A'-'Z' become 'a'-'z'; anything else comes back unchanged.
constexpr char to_ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string to_ascii_lower(std::string_view text);

// Same length, and equal once both are folded with to_ascii_lower.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace quillmere
