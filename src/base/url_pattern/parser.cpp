/*
 * Turns the pattern string of one component into a list of parts. The input is tokenized strictly,
 * then a single pass over the tokens gathers literal text in a pending buffer and emits a part for
 * each group or wildcard. Pending text has to be flushed before such a part is appended, or the
 * parts would come out of order. Literal text goes through the caller's encoding callback, whose
 * failure ends the parse, while regular expressions are stored without it.
 */
#include "base/url_pattern/parser.h"

#include <algorithm>

#include "base/url/text.h"
#include "base/url_pattern/tokenizer.h"

namespace quillmere::url_pattern_detail {
namespace {

using url_detail::encode_utf8;

constexpr std::string_view kFullWildcardRegexp = ".*";

// Holds references to the options and the callback, so both must outlive it. Meant for one call of
// run(), which moves the part list out.
class PatternParser {
 public:
  PatternParser(std::vector<Token> tokens, const PatternOptions& options,
                const EncodingCallback& encode)
      : tokens_(std::move(tokens)),
        options_(options),
        encode_(encode),
        segment_wildcard_(segment_wildcard_regexp(options)) {}

  std::expected<std::vector<Part>, std::string> run() {
    while (index_ < tokens_.size()) {
      // A character is read ahead because it may turn out to be the prefix of a following group.
      // With "/" as the prefix option, "/a/:id?" gives the fixed text "/a" and then an optional
      // part named "id" with prefix "/", so the second slash is optional too.
      const Token* char_token = try_consume(TokenType::kChar);
      const Token* name_token = try_consume(TokenType::kName);
      const Token* regexp_token = try_consume_regexp_or_wildcard(name_token);
      if (name_token || regexp_token) {
        std::string prefix = char_token ? encode_utf8(char_token->value) : std::string();
        // A character other than the configured prefix is plain text: in "a:id" the "a" joins the
        // pending text and the group has no prefix.
        if (!prefix.empty() && prefix != options_.prefix) {
          pending_ += prefix;
          prefix.clear();
        }
        if (auto ok = flush_pending(); !ok) return std::unexpected(ok.error());
        const Token* modifier = try_consume_modifier();
        if (auto ok = add_part(prefix, name_token, regexp_token, "", modifier); !ok) {
          return std::unexpected(ok.error());
        }
        continue;
      }
      const Token* fixed = char_token ? char_token : try_consume(TokenType::kEscapedChar);
      if (fixed) {
        pending_ += encode_utf8(fixed->value);
        continue;
      }
      if (try_consume(TokenType::kOpen)) {
        // Inside braces, text before the group becomes its prefix and text after it its suffix.
        // Without a group, this first call takes all the text and the suffix is empty.
        const std::string prefix = consume_text();
        name_token = try_consume(TokenType::kName);
        regexp_token = try_consume_regexp_or_wildcard(name_token);
        const std::string suffix = consume_text();
        if (!try_consume(TokenType::kClose)) return std::unexpected(std::string(kUnclosed));
        const Token* modifier = try_consume_modifier();
        if (auto ok = add_part(prefix, name_token, regexp_token, suffix, modifier); !ok) {
          return std::unexpected(ok.error());
        }
        continue;
      }
      // Nothing else matched, so this must be the end token; a stray modifier or "}" is an error.
      // Text still pending is flushed first, or the tail of the pattern would be lost.
      if (auto ok = flush_pending(); !ok) return std::unexpected(ok.error());
      if (!try_consume(TokenType::kEnd)) return std::unexpected(std::string(kUnexpectedToken));
    }
    return std::move(parts_);
  }

 private:
  static constexpr std::string_view kUnclosed = "invalid pattern: unclosed '{'";
  static constexpr std::string_view kUnexpectedToken = "invalid pattern: unexpected token";
  static constexpr std::string_view kDuplicateName = "invalid pattern: duplicate group name";

  // Advances on a match and otherwise leaves the cursor alone, so callers can test one type after
  // another. The pointers stay valid because tokens_ is not changed after construction.
  const Token* try_consume(TokenType type) {
    if (index_ >= tokens_.size() || tokens_[index_].type != type) return nullptr;
    return &tokens_[index_++];
  }

  const Token* try_consume_modifier() {
    const Token* token = try_consume(TokenType::kOtherModifier);
    return token ? token : try_consume(TokenType::kAsterisk);
  }

  const Token* try_consume_regexp_or_wildcard(const Token* name_token) {
    const Token* token = try_consume(TokenType::kRegexp);
    // After a name or a regexp, "*" is left in place for try_consume_modifier: in ":id*" it is a
    // modifier, in a bare "*" the wildcard itself, and in "**" first one and then the other.
    if (!name_token && !token) token = try_consume(TokenType::kAsterisk);
    return token;
  }

  std::string consume_text() {
    std::string text;
    while (true) {
      const Token* token = try_consume(TokenType::kChar);
      if (!token) token = try_consume(TokenType::kEscapedChar);
      if (!token) return text;
      text += encode_utf8(token->value);
    }
  }

  std::expected<void, std::string> flush_pending() {
    if (pending_.empty()) return {};
    auto encoded = encode_(std::move(pending_));
    // A moved-from string has an unspecified value, so it is cleared before more text is appended.
    pending_.clear();
    if (!encoded) return std::unexpected(encoded.error());
    parts_.push_back(
        Part{PartType::kFixedText, std::move(*encoded), PartModifier::kNone, {}, {}, {}});
    return {};
  }

  std::expected<void, std::string> add_part(const std::string& prefix, const Token* name_token,
                                            const Token* regexp_token, const std::string& suffix,
                                            const Token* modifier_token) {
    PartModifier modifier = PartModifier::kNone;
    if (modifier_token) {
      const char32_t m = modifier_token->value[0];
      modifier = m == U'?'   ? PartModifier::kOptional
                 : m == U'*' ? PartModifier::kZeroOrMore
                             : PartModifier::kOneOrMore;
    }
    // Braces around plain text with no modifier have no effect, so the text joins its neighbours:
    // "a{b}c" becomes the single fixed part "abc".
    if (!name_token && !regexp_token && modifier == PartModifier::kNone) {
      pending_ += prefix;
      return {};
    }
    if (auto ok = flush_pending(); !ok) return ok;
    if (!name_token && !regexp_token) {
      // An empty group with a modifier, such as "{}?", adds no part.
      if (prefix.empty()) return {};
      auto encoded = encode_(prefix);
      if (!encoded) return std::unexpected(encoded.error());
      parts_.push_back(Part{PartType::kFixedText, std::move(*encoded), modifier, {}, {}, {}});
      return {};
    }
    std::string regexp;
    if (!regexp_token) {
      regexp = segment_wildcard_;
    } else if (regexp_token->type == TokenType::kAsterisk) {
      regexp = kFullWildcardRegexp;
    } else {
      regexp = encode_utf8(regexp_token->value);
    }
    PartType type = PartType::kRegexp;
    // A group written out as one of the two wildcard expressions is stored as that wildcard, so
    // "(.*)" and "*" give the same part type. The type then says everything and value stays empty.
    if (regexp == segment_wildcard_) {
      type = PartType::kSegmentWildcard;
      regexp.clear();
    } else if (regexp == kFullWildcardRegexp) {
      type = PartType::kFullWildcard;
      regexp.clear();
    }
    std::string name;
    if (name_token) {
      name = encode_utf8(name_token->value);
    } else {
      name = std::to_string(next_numeric_name_++);
    }
    // Fixed text parts have an empty name, so they do not collide with a group.
    if (std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name; })) {
      return std::unexpected(std::string(kDuplicateName));
    }
    auto encoded_prefix = encode_(prefix);
    if (!encoded_prefix) return std::unexpected(encoded_prefix.error());
    auto encoded_suffix = encode_(suffix);
    if (!encoded_suffix) return std::unexpected(encoded_suffix.error());
    parts_.push_back(Part{type, std::move(regexp), modifier, std::move(name),
                          std::move(*encoded_prefix), std::move(*encoded_suffix)});
    return {};
  }

  std::vector<Token> tokens_;
  const PatternOptions& options_;
  const EncodingCallback& encode_;
  std::string segment_wildcard_;
  std::vector<Part> parts_;
  std::string pending_;
  std::size_t index_ = 0;
  int next_numeric_name_ = 0;
};

}  // namespace

std::string escape_regexp_string(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(".+*?^${}()[]|/\\").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string segment_wildcard_regexp(const PatternOptions& options) {
  // The lazy "+?" asks for one or more characters, as few as possible. A delimiter "/" gives
  // "[^\/]+?"; an empty one gives "[^]+?", a negated empty class.
  return "[^" + escape_regexp_string(options.delimiter) + "]+?";
}

std::expected<std::vector<Part>, std::string> parse_pattern_string(std::u32string_view input,
                                                                   const PatternOptions& options,
                                                                   const EncodingCallback& encode) {
  // A tokenizer error is returned as it is, before any parser exists.
  auto tokens = tokenize(input, TokenizePolicy::kStrict);
  if (!tokens) return std::unexpected(tokens.error());
  return PatternParser(std::move(*tokens), options, encode).run();
}

}  // namespace quillmere::url_pattern_detail
