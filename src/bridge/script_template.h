#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillmere {

// A value filled into a page script at the placeholder "__TEMPLATE_<name>__".
struct TemplateValue {
  enum class Kind {
    kValue,  // `text` is JSON; the page receives JSON.parse('<escaped text>')
    kRaw,    // `text` is script text, inserted unchanged
    kText,   // `text` is any text; the page receives it as a string literal, with no call
  };
  std::string_view name;
  Kind kind = Kind::kValue;
  std::string text;

  static TemplateValue json(std::string_view name, std::string json_text) {
    return {name, Kind::kValue, std::move(json_text)};
  }
  static TemplateValue raw(std::string_view name, std::string script) {
    return {name, Kind::kRaw, std::move(script)};
  }
  static TemplateValue literal(std::string_view name, std::string text) {
    return {name, Kind::kText, std::move(text)};
  }
};

// `script` with every placeholder of `values` replaced (all occurrences), each filled once from
// the original text: filled values are not searched for placeholders.
std::string fill_template(std::string_view script, std::span<const TemplateValue> values);

}  // namespace quillmere
