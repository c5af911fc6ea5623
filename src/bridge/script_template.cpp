/*
 * Fills named values into a page script. Each value first becomes script text according to its
 * kind, then one call replaces the placeholders together; filling them one after another would let
 * a value that contains another placeholder's name be altered in turn.
 */
#include "bridge/script_template.h"

#include <vector>

#include "base/placeholder_fill.h"
#include "bridge/js_text.h"

namespace quillmere {

namespace {

constexpr std::string_view kPrefix = "__TEMPLATE_";
constexpr std::string_view kSuffix = "__";

// The script text that stands in the page for `value`.
std::string script_text(const TemplateValue& value) {
  switch (value.kind) {
    case TemplateValue::Kind::kValue:
      return json_parse_expression(value.text);
    case TemplateValue::Kind::kRaw:
      return value.text;
    case TemplateValue::Kind::kText:
      return '\'' + escape_single_quoted(value.text) + '\'';
  }
  // Reached only when `kind` holds none of the enumerators.
  return value.text;
}

}  // namespace

std::string fill_template(std::string_view script, std::span<const TemplateValue> values) {
  std::vector<std::string> placeholders;
  std::vector<std::string> texts;
  placeholders.reserve(values.size());
  texts.reserve(values.size());
  for (const TemplateValue& value : values) {
    // A value named "os" stands at "__TEMPLATE_os__".
    placeholders.push_back(std::string(kPrefix).append(value.name).append(kSuffix));
    texts.push_back(script_text(value));
  }
  std::vector<PlaceholderValue> fills;
  fills.reserve(values.size());
  // The two lists share their indexes, so name and text of one value stay paired.
  for (std::size_t index = 0; index < values.size(); ++index) {
    fills.push_back({placeholders[index], texts[index]});
  }
  return fill_placeholders(script, fills);
}

}  // namespace quillmere
