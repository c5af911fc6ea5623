/*
 * Turns a list of parsed parts back into pattern text that is meant to read as the same parts.
 * generate_pattern_string walks the parts in order and looks at both neighbours, because whether a
 * group needs braces depends on the text printed beside it. The helpers escape literal text, spell
 * modifiers and test first characters.
 */
#include "base/url/text.h"
#include "base/url_pattern/identifier.h"
#include "base/url_pattern/parser.h"

namespace quillmere::url_pattern_detail {
namespace {

std::string escape_pattern_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("+*?:{}()\\").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string_view modifier_text(PartModifier modifier) {
  switch (modifier) {
    case PartModifier::kNone:
      return "";
    case PartModifier::kOptional:
      return "?";
    case PartModifier::kZeroOrMore:
      return "*";
    case PartModifier::kOneOrMore:
      return "+";
  }
  return "";
}

bool starts_with_name_code_point(std::string_view text) {
  // Decoding first lets a name character outside ASCII be recognised; the first byte alone would
  // not identify it.
  const std::u32string decoded = url_detail::decode_utf8(text);
  return !decoded.empty() && is_name_code_point(decoded.front(), false);
}

bool starts_with_digit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

}  // namespace

std::string generate_pattern_string(const std::vector<Part>& parts, const PatternOptions& options) {
  std::string result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    const Part* previous = i > 0 ? &parts[i - 1] : nullptr;
    const Part* next = i + 1 < parts.size() ? &parts[i + 1] : nullptr;
    if (part.type == PartType::kFixedText) {
      if (part.modifier == PartModifier::kNone) {
        result += escape_pattern_text(part.value);
      } else {
        // Braces make the modifier cover the whole text: "ab" with kOptional prints as "{ab}?".
        result.push_back('{');
        result += escape_pattern_text(part.value);
        result.push_back('}');
        result += modifier_text(part.modifier);
      }
      continue;
    }
    // A name starting with a digit counts as the number of an unnamed group and is not printed.
    const bool custom_name = !starts_with_digit(part.name);
    // Only braces can tie a suffix, or a prefix other than the options' own, to the group: prefix
    // "-" with name "id" prints as "{-:id}".
    bool needs_grouping =
        !part.suffix.empty() || (!part.prefix.empty() && part.prefix != options.prefix);
    // A following name character or numbered group would otherwise read as part of this one.
    if (!needs_grouping && custom_name && part.type == PartType::kSegmentWildcard &&
        part.modifier == PartModifier::kNone && next && next->prefix.empty() &&
        next->suffix.empty()) {
      // With name "id", the fixed text "x" next would give ":idx", so "{:id}x" is printed; an
      // unnamed regexp next would read as the regexp of ":id".
      needs_grouping = next->type == PartType::kFixedText ? starts_with_name_code_point(next->value)
                                                          : starts_with_digit(next->name);
    }
    // A bare group after text ending in the prefix would take that prefix as its own: with prefix
    // "/", text "/a/" and then name "id" prints as "/a/{:id}".
    if (!needs_grouping && part.prefix.empty() && previous &&
        previous->type == PartType::kFixedText && !previous->value.empty() &&
        !options.prefix.empty() && previous->value.ends_with(options.prefix)) {
      needs_grouping = true;
    }
    if (needs_grouping) result += "{";
    result += escape_pattern_text(part.prefix);
    if (custom_name) {
      result.push_back(':');
      result += part.name;
    }
    if (part.type == PartType::kRegexp) {
      result.push_back('(');
      result += part.value;
      result.push_back(')');
    } else if (part.type == PartType::kSegmentWildcard && !custom_name) {
      result.push_back('(');
      result += segment_wildcard_regexp(options);
      result.push_back(')');
    } else if (part.type == PartType::kFullWildcard) {
      // A bare "*" straight after an unmodified group would read as that group's modifier, so ":a"
      // and then an unnamed wildcard prints as "{:a}(.*)".
      if (!custom_name &&
          (!previous || previous->type == PartType::kFixedText ||
           previous->modifier != PartModifier::kNone || needs_grouping || !part.prefix.empty())) {
        result += "*";
      } else {
        result += "(.*)";
      }
    }
    // The backslash ends the name: name "a" with suffix "b" prints as "{:a\b}", not "{:ab}".
    if (part.type == PartType::kSegmentWildcard && custom_name && !part.suffix.empty() &&
        starts_with_name_code_point(part.suffix)) {
      result += "\\";
    }
    result += escape_pattern_text(part.suffix);
    if (needs_grouping) result += "}";
    // Comes after the closing brace so that it applies to the prefix and suffix as well.
    result += modifier_text(part.modifier);
  }
  return result;
}

}  // namespace quillmere::url_pattern_detail
