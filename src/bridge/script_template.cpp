#include "bridge/script_template.h"

#include "bridge/js_text.h"

namespace quillmere {

namespace {
constexpr std::string_view kPrefix = "__TEMPLATE_";
constexpr std::string_view kSuffix = "__";
}  // namespace

// One pass over the original text: a filled value is never searched again, so a value that
// happens to contain a placeholder's name stays as it is.
std::string fill_template(std::string_view script, std::span<const TemplateValue> values) {
  std::string out;
  out.reserve(script.size());
  std::size_t copied = 0;
  for (std::size_t at = script.find(kPrefix); at != std::string_view::npos;
       at = script.find(kPrefix, at)) {
    const TemplateValue* match = nullptr;
    for (const TemplateValue& value : values) {
      const std::string_view rest = script.substr(at + kPrefix.size());
      if (rest.starts_with(value.name) && rest.substr(value.name.size()).starts_with(kSuffix)) {
        match = &value;
        break;
      }
    }
    if (match == nullptr) {
      at += kPrefix.size();
      continue;
    }
    out.append(script.substr(copied, at - copied));
    switch (match->kind) {
      case TemplateValue::Kind::kValue:
        out += json_parse_expression(match->text);
        break;
      case TemplateValue::Kind::kRaw:
        out += match->text;
        break;
      case TemplateValue::Kind::kText:
        out += '\'';
        out += escape_single_quoted(match->text);
        out += '\'';
        break;
    }
    at += kPrefix.size() + match->name.size() + kSuffix.size();
    copied = at;
  }
  out.append(script.substr(copied));
  return out;
}

}  // namespace quillmere
