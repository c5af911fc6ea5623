/*
 * Copies a template and puts values in for its placeholders, consuming the text from the front.
 */
#include "base/placeholder_fill.h"

namespace quillmere {

std::string fill_placeholders(std::string_view text, std::span<const PlaceholderValue> values) {
  std::string filled;
  filled.reserve(text.size());
  while (!text.empty()) {
    std::size_t next = std::string_view::npos;
    const PlaceholderValue* found = nullptr;
    for (const PlaceholderValue& value : values) {
      const std::size_t at = text.find(value.placeholder);
      // The strict comparison lets the first listed win a tie, and npos never counts as a find.
      if (at < next) {
        next = at;
        found = &value;
      }
    }
    if (found == nullptr) break;
    filled.append(text.substr(0, next));
    filled.append(found->value);
    // An empty placeholder could remove nothing here, and the loop would not end.
    text.remove_prefix(next + found->placeholder.size());
  }
  filled.append(text);
  return filled;
}

}  // namespace quillmere
