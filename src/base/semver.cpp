/*
 * Reads, writes and ranks semantic versions. Parsing is one forward pass of a cursor over the
 * text: each step either advances past what it accepts or stores a message and returns false, and
 * the first failure ends the parse. Text output joins the same fields back together, and
 * precedence compares the three numbers first and then the pre-release identifiers pairwise. That
 * comparison relies on the parser having refused leading zeros in numeric identifiers.
 */
#include "base/semver.h"

#include <algorithm>
#include <cstddef>

#include "base/hex_digits.h"

namespace quillmere {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_char(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool is_numeric(std::string_view identifier) {
  return std::all_of(identifier.begin(), identifier.end(), is_digit);
}

// Quotes printable ASCII as it is; a space, a control or a non-ASCII byte goes through
// hex_byte_text, so that the message shows it visibly.
std::string describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return {'\'', c, '\''};
  return hex_byte_text(byte);
}

// Serves a single parse: pos_ only moves forward, and error_ holds the message of the step that
// returned false. It keeps a view of the text, which must outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Result<SemVer> parse() {
    if (text_.empty()) return quillmere::fail("empty text is not a version");
    SemVer version;
    // The short-circuit stops at the first failing step, so error_ describes the leftmost problem.
    if (!number("major version number", &version.major) || !dot("major version number") ||
        !number("minor version number", &version.minor) || !dot("minor version number") ||
        !number("patch version number", &version.patch)) {
      return quillmere::fail(error_);
    }
    if (peek('-')) {
      ++pos_;
      if (!identifiers("pre-release identifier", true, &version.pre_release)) {
        return quillmere::fail(error_);
      }
    }
    // Looked for whether or not a pre-release part came before, so "1.0.0+b" is accepted too. A
    // "-" after the "+" is an ordinary identifier character.
    if (peek('+')) {
      ++pos_;
      if (!identifiers("build identifier", false, &version.build)) return quillmere::fail(error_);
    }
    if (pos_ != text_.size()) {
      // The last part that was filled names the place: "1.2.3-a_b" stops at the underscore and
      // reports it after the pre-release identifier.
      return quillmere::fail("unexpected character " + describe(text_[pos_]) + " after " +
                             (version.build.empty() ? version.pre_release.empty()
                                                          ? std::string("patch version number")
                                                          : std::string("pre-release identifier")
                                                    : std::string("build identifier")));
    }
    return version;
  }

 private:
  bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // Returns false so that a step can record its message and fail in one statement. It hides the
  // namespace's fail inside the class, hence the qualified calls in parse.
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool unexpected(std::string_view while_parsing) {
    if (pos_ >= text_.size()) {
      return fail("unexpected end of text while parsing " + std::string(while_parsing));
    }
    return fail("unexpected character " + describe(text_[pos_]) + " while parsing " +
                std::string(while_parsing));
  }

  // Takes the longest run of digits, and writes *value only on success. A lone "0" is valid, "01"
  // is not.
  bool number(std::string_view what, std::uint64_t* value) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    if (pos_ == start) return unexpected(what);
    const std::string_view digits = text_.substr(start, pos_ - start);
    if (digits.size() > 1 && digits[0] == '0') {
      return fail("invalid leading zero in " + std::string(what));
    }
    std::uint64_t result = 0;
    for (const char c : digits) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      // Tested before multiplying, since unsigned overflow would wrap unnoticed. With result
      // 1844674407370955161, digit 5 gives exactly UINT64_MAX and passes, while digit 6 is
      // refused.
      if (result > (UINT64_MAX - digit) / 10) {
        return fail(std::string(what) + " does not fit in 64 bits");
      }
      result = result * 10 + digit;
    }
    *value = result;
    return true;
  }

  bool dot(std::string_view after) {
    if (peek('.')) {
      ++pos_;
      return true;
    }
    if (pos_ >= text_.size()) {
      return fail("unexpected end of text after " + std::string(after));
    }
    return fail("unexpected character " + describe(text_[pos_]) + " after " + std::string(after));
  }

  // Reads identifiers until one is not followed by a dot, leaving the cursor on whatever stopped
  // it for the caller to judge. The flag is set for pre-release identifiers only, so "1.0.0+01"
  // passes and "1.0.0-01" does not.
  bool identifiers(std::string_view what, bool numeric_without_leading_zero,
                   std::vector<std::string>* out) {
    while (true) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && is_identifier_char(text_[pos_])) ++pos_;
      const std::string_view identifier = text_.substr(start, pos_ - start);
      if (identifier.empty()) {
        // A separator or the end here means that nothing was written between two marks, as in
        // "1.0.0-a..b"; another character is reported as unexpected.
        if (pos_ >= text_.size() || text_[pos_] == '.' || text_[pos_] == '+') {
          return fail("empty " + std::string(what));
        }
        return unexpected(what);
      }
      // Only all-digit identifiers are held to this: "01a" is alphanumeric and stays valid.
      if (numeric_without_leading_zero && identifier.size() > 1 && identifier[0] == '0' &&
          is_numeric(identifier)) {
        return fail("invalid leading zero in " + std::string(what));
      }
      out->emplace_back(identifier);
      if (!peek('.')) return true;
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

std::string join(const std::vector<std::string>& identifiers) {
  std::string out;
  for (const auto& identifier : identifiers) {
    if (!out.empty()) out.push_back('.');
    out += identifier;
  }
  return out;
}

std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
  const bool a_numeric = is_numeric(a);
  const bool b_numeric = is_numeric(b);
  if (a_numeric && b_numeric) {
    // No leading zeros, so the longer number is the larger one.
    if (a.size() != b.size()) return a.size() <=> b.size();
    // With equal lengths, byte order of the digits is numeric order. Comparing text also avoids a
    // limit on size, as identifiers may exceed 64 bits.
    return a.compare(b) <=> 0;
  }
  // A numeric identifier ranks below an alphanumeric one, so "1.0.0-9" comes before "1.0.0-a".
  if (a_numeric != b_numeric)
    return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) { return Parser(text).parse(); }

std::string to_string(const SemVer& version) {
  std::string out = std::to_string(version.major);
  out += '.';
  out += std::to_string(version.minor);
  out += '.';
  out += std::to_string(version.patch);
  if (!version.pre_release.empty()) {
    out += '-';
    out += join(version.pre_release);
  }
  if (!version.build.empty()) {
    out += '+';
    out += join(version.build);
  }
  return out;
}

std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b) {
  if (const auto c = a.major <=> b.major; c != 0) return c;
  if (const auto c = a.minor <=> b.minor; c != 0) return c;
  if (const auto c = a.patch <=> b.patch; c != 0) return c;
  // A version without pre-release identifiers ranks above one with them.
  if (a.pre_release.empty() || b.pre_release.empty()) {
    // true orders above false, so the side without identifiers is the greater; two versions
    // without any are equal.
    return a.pre_release.empty() <=> b.pre_release.empty();
  }
  const std::size_t common = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  }
  // When all shared identifiers are equal the longer list ranks higher: "alpha" comes before
  // "alpha.1".
  return a.pre_release.size() <=> b.pre_release.size();
}

}  // namespace quillmere
