#include "bridge/script_template.h"

#include "bridge/js_text.h"

namespace quillmere {

std::string fill_template(std::string_view script, std::span<const TemplateValue> values) {
  std::string out(script);
  for (const TemplateValue& value : values) {
    const std::string placeholder = "__TEMPLATE_" + std::string(value.name) + "__";
    const std::string replacement =
        value.kind == TemplateValue::Kind::kValue ? json_parse_expression(value.text) : value.text;
    for (std::size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + replacement.size())) {
      out.replace(at, placeholder.size(), replacement);
    }
  }
  return out;
}

}  // namespace quillmere
