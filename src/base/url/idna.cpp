// Domain to ASCII for ASCII domains. Mapping non-ASCII input needs the IDNA tables, which
// this program does not carry, so such domains are refused as unsupported.
#include <cstdint>
#include <optional>

#include "base/error.h"
#include "base/url/host.h"
#include "base/url/idna_valid.h"
#include "base/url/text.h"

namespace quillmere::url_detail {
namespace {

// Lowercases an ASCII domain and checks its labels one by one. A label starting with "xn--" is
// decoded as Punycode, its decoded code points are checked, and the decoded text is then dropped:
// the caller gets back the lowercased ASCII form. Code points from 0x80 up are refused before any
// label is looked at, so the "unsupported" error wins over "invalid domain".
constexpr std::string_view kInvalidDomain = "invalid domain";

// Punycode (RFC 3492) decoding of the part after "xn--".
std::optional<std::u32string> punycode_decode(std::string_view input) {
  constexpr std::uint32_t kBase = 36, kTmin = 1, kTmax = 26, kSkew = 38, kDamp = 700;
  constexpr std::uint32_t kMax = 0x10FFFF;
  std::u32string output;
  std::size_t start = 0;
  // The last dash separates literal ASCII from the encoded digits: "bcher-kva" copies "bcher" and
  // starts decoding at "kva". Without a dash everything is digits.
  if (const std::size_t dash = input.rfind('-'); dash != std::string_view::npos) {
    for (std::size_t i = 0; i < dash; ++i) output.push_back(static_cast<unsigned char>(input[i]));
    start = dash + 1;
  }
  const auto adapt = [&](std::uint32_t delta, std::uint32_t points, bool first) {
    delta = first ? delta / kDamp : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((kBase - kTmin) * kTmax) / 2) {
      delta /= kBase - kTmin;
      k += kBase;
    }
    return k + (kBase - kTmin + 1) * delta / (delta + kSkew);
  };
  std::uint64_t n = 128;
  std::uint64_t i = 0;
  std::uint32_t bias = 72;
  for (std::size_t in = start; in < input.size();) {
    const std::uint64_t old_i = i;
    std::uint64_t w = 1;
    for (std::uint32_t k = kBase;; k += kBase) {
      if (in >= input.size()) return std::nullopt;
      const char c = input[in++];
      std::uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<std::uint32_t>(c - '0') + 26;
      } else if (c >= 'a' && c <= 'z') {
        digit = static_cast<std::uint32_t>(c - 'a');
      } else if (c >= 'A' && c <= 'Z') {
        digit = static_cast<std::uint32_t>(c - 'A');
      } else {
        return std::nullopt;
      }
      i += digit * w;
      // This bound keeps i below 2^32, so the narrowing cast before adapt loses nothing.
      if (i > kMax * 64ULL) return std::nullopt;
      const std::uint32_t t = k <= bias ? kTmin : (k >= bias + kTmax ? kTmax : k - bias);
      if (digit < t) break;
      w *= kBase - t;
      if (w > kMax * 64ULL) return std::nullopt;
    }
    const auto points = static_cast<std::uint32_t>(output.size() + 1);
    bias = adapt(static_cast<std::uint32_t>(i - old_i), points, old_i == 0);
    // i encodes both code point and position. For "bcher-kva" it is 745 with 6 possible positions:
    // 745 / 6 = 124 gives n = 252 (U+00FC), and 745 % 6 = 1 inserts it after the "b".
    n += i / points;
    i %= points;
    if (n > kMax || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
    output.insert(output.begin() + static_cast<std::ptrdiff_t>(i), static_cast<char32_t>(n));
    ++i;
  }
  return output;
}

// The caller must have checked the "xn--" prefix, since the first four characters are cut off
// unseen.
bool valid_punycode_label(std::string_view label) {
  const auto decoded = punycode_decode(label.substr(4));
  if (!decoded || decoded->empty()) return false;
  bool any_non_ascii = false;
  for (char32_t c : *decoded) {
    if (c == U'.') return false;
    if (c >= 0x80) {
      any_non_ascii = true;
      // Mapped or disallowed code points never appear in a well-formed A-label.
      if (!is_idna_valid_code_point(c)) return false;
    }
  }
  // A label that decodes to plain ASCII, such as "xn--abc-", had no need of encoding and is
  // rejected.
  if (!any_non_ascii) return false;
  // A decoded label may not itself look like an A-label.
  if (decoded->size() >= 4 && (*decoded)[0] == U'x' && (*decoded)[1] == U'n' &&
      (*decoded)[2] == U'-' && (*decoded)[3] == U'-') {
    return false;
  }
  return true;
}

}  // namespace

Result<std::string> domain_to_ascii(std::u32string_view domain) {
  std::string ascii;
  ascii.reserve(domain.size());
  for (char32_t c : domain) {
    if (c >= 0x80) return fail(std::string(kUnsupportedHost));
    ascii.push_back(static_cast<char>(ascii_lower(c)));
  }
  std::size_t start = 0;
  // The <= also visits the empty label after a trailing dot; empty labels pass, and only a wholly
  // empty domain fails below.
  while (start <= ascii.size()) {
    std::size_t end = ascii.find('.', start);
    if (end == std::string::npos) end = ascii.size();
    const std::string_view label = std::string_view(ascii).substr(start, end - start);
    if (label.starts_with("xn--") && !valid_punycode_label(label)) {
      return fail(std::string(kInvalidDomain));
    }
    start = end + 1;
  }
  if (ascii.empty()) return fail(std::string(kInvalidDomain));
  return ascii;
}

}  // namespace quillmere::url_detail
