#pragma once

// Filling the placeholders of a template text in one pass.

#include <span>
#include <string>
#include <string_view>

namespace quillmere {

// A placeholder as it is written in the template, and the text that takes its place.
struct PlaceholderValue {
  std::string_view placeholder;
  std::string_view value;
};

// `text` with every occurrence of each placeholder replaced by its value, read from left to
// right: where several placeholders start at the same place the first listed wins, and the
// search goes on after the inserted value, so a value is never searched for placeholders.
// Empty placeholders are not allowed.
std::string fill_placeholders(std::string_view text, std::span<const PlaceholderValue> values);

}  // namespace quillmere
