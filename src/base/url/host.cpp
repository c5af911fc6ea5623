/*
 * Turns the host part of a URL into its serialized form by the WHATWG rules. A bracketed host is
 * read as IPv6, an opaque one is only checked and percent-encoded, and any other is
 * percent-decoded, mapped to an ASCII domain and checked for forbidden characters. If that
 * domain's last label looks like a number, the whole must parse as IPv4. Addresses pass through a
 * numeric form, so different spellings of one address give the same text.
 */
#include "base/url/host.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/hex_digits.h"
#include "base/percent.h"
#include "base/url/text.h"

namespace quillmere::url_detail {
namespace {

constexpr std::string_view kInvalidHost = "invalid host";
constexpr std::string_view kInvalidIpv4 = "invalid IPv4 address";
constexpr std::string_view kInvalidIpv6 = "invalid IPv6 address";
constexpr std::string_view kForbiddenCodePoint = "forbidden host code point";

bool is_forbidden_host_code_point(char32_t c) {
  switch (c) {
    case 0x00:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case U' ':
    case U'#':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'@':
    case U'[':
    case U'\\':
    case U']':
    case U'^':
    case U'|':
      return true;
    default:
      return false;
  }
}

bool is_forbidden_domain_code_point(char32_t c) {
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == U'%' || c == 0x7F;
}

// Returns at least one part, even for empty text, so callers may use back() freely. A trailing dot
// yields an empty last part: "a." gives "a" and "".
std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

// Numbers saturate here: anything this large is out of range for every caller.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

// The prefix chooses the radix: "0x10" is 16, "010" is 8 and "10" is ten. A bare "0x" has no
// digits left and counts as 0, whereas empty input is no number.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  unsigned radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  std::uint64_t value = 0;
  for (char ch : input) {
    const auto c = static_cast<char32_t>(static_cast<unsigned char>(ch));
    unsigned digit = 0;
    if (radix == 16 && is_ascii_hex_digit(c)) {
      digit = static_cast<unsigned>(hex_digit_value(c));
    } else if (is_ascii_digit(c) && static_cast<unsigned>(c - U'0') < radix) {
      digit = static_cast<unsigned>(c - U'0');
    } else {
      return std::nullopt;
    }
    value = value * radix + digit;
    // Clamping after each digit keeps the next step within 64 bits, as 2^40 times 16 is far below
    // 2^64.
    if (value > kSaturated) value = kSaturated;
  }
  return value;
}

// Decides between IPv4 and domain by the last label alone, ignoring one trailing dot.
bool ends_in_a_number(std::string_view input) {
  auto parts = split_dots(input);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return parse_ipv4_number(last).has_value();
}

Result<std::uint32_t> parse_ipv4(std::string_view input) {
  auto parts = split_dots(input);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return fail(std::string(kInvalidIpv4));
  std::vector<std::uint64_t> numbers;
  for (std::string_view part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return fail(std::string(kInvalidIpv4));
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return fail(std::string(kInvalidIpv4));
  }
  // The last number fills all bytes that the earlier ones leave. For "127.1" the limit is 2^24,
  // and the result is 1 + (127 << 24), which is 127.0.0.1.
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return fail(std::string(kInvalidIpv4));
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(address);
}

std::string serialize_ipv4(std::uint32_t address) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift != 0) out.push_back('.');
  }
  return out;
}

using Ipv6 = std::array<std::uint16_t, 8>;

// Reads the text between the brackets. piece is the index of the next 16-bit group to fill, and
// compress is the index just after the "::", if one was seen; the groups behind it are moved to
// the end once their number is known.
Result<Ipv6> parse_ipv6(std::u32string_view input) {
  const auto fail = [] { return quillmere::fail(std::string(kInvalidIpv6)); };
  Ipv6 address{};
  std::size_t piece = 0;
  std::optional<std::size_t> compress;
  std::size_t p = 0;
  // Past the end this yields a value that is no code point, so lookahead needs no bounds checks
  // and every character test fails there.
  const auto at = [&](std::size_t i) -> char32_t {
    return i < input.size() ? input[i] : 0xFFFFFFFF;
  };
  constexpr char32_t kEof = 0xFFFFFFFF;
  if (at(p) == U':') {
    if (at(p + 1) != U':') return fail();
    p += 2;
    // The "::" takes up one zero piece itself, so it stands for at least one group.
    compress = ++piece;
  }
  while (at(p) != kEof) {
    if (piece == 8) return fail();
    if (at(p) == U':') {
      // A second "::" would leave the lengths of the two gaps undetermined.
      if (compress) return fail();
      ++p;
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && is_ascii_hex_digit(at(p))) {
      value = value * 16 + static_cast<unsigned>(hex_digit_value(at(p)));
      ++p;
      ++length;
    }
    if (at(p) == U'.') {
      if (length == 0) return fail();
      // The digits just read as hex were the first decimal number of an embedded IPv4 address, so
      // the cursor goes back to read them again.
      p -= length;
      // The dotted form fills two pieces, so it can start at piece 6 at the latest.
      if (piece > 6) return fail();
      int numbers_seen = 0;
      while (at(p) != kEof) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(p) == U'.' && numbers_seen < 4) {
            ++p;
          } else {
            return fail();
          }
        }
        if (!is_ascii_digit(at(p))) return fail();
        while (is_ascii_digit(at(p))) {
          const unsigned number = at(p) - U'0';
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            // A further digit after a leading zero is refused: "0" is fine, "01" is not.
            return fail();
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return fail();
          ++p;
        }
        // Two decimal numbers share one piece: 1.2 becomes 0x0102. The index therefore moves on
        // after the second and fourth number only.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return fail();
      break;
    }
    if (at(p) == U':') {
      ++p;
      // A single colon at the end is an error. In "1::" the second colon is still ahead here, and
      // the next round reads it as the compression.
      if (at(p) == kEof) return fail();
    } else if (at(p) != kEof) {
      return fail();
    }
    address[piece] = static_cast<std::uint16_t>(value);
    ++piece;
  }
  if (compress) {
    // Moves the groups after the gap to the end, last one first, swapping zeros into their place.
    // For "::1", compress is 1 and piece is 2, so one swap takes the 1 from index 1 to index 7.
    std::size_t swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return fail();
  }
  return address;
}

std::string serialize_ipv6(const Ipv6& address) {
  // Compress the first longest run of zero pieces, when longer than one.
  std::optional<std::size_t> compress;
  std::size_t best = 1;
  for (std::size_t i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j;
  }
  std::string out = "[";
  bool ignore0 = false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (compress == i) {
      // A preceding group has already written its colon, so one more completes the "::"; at the
      // start both are needed. The rest of the zero run is then skipped.
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    std::string piece;
    unsigned value = address[i];
    // The do-while writes a zero group as "0", and no group gets leading zeros.
    do {
      piece.insert(piece.begin(), kLowerHexDigits[value & 0xF]);
      value >>= 4;
    } while (value != 0);
    out += piece;
    if (i != 7) out.push_back(':');
  }
  out.push_back(']');
  return out;
}

// Opaque hosts are not percent-decoded, and "%" is allowed in them. Controls outside the forbidden
// list and non-ASCII characters are written as %XX.
Result<ParsedHost> parse_opaque_host(std::u32string_view input) {
  for (char32_t c : input) {
    if (is_forbidden_host_code_point(c)) return fail(std::string(kForbiddenCodePoint));
  }
  return ParsedHost{HostType::kOpaque, percent_encode(input, kC0ControlPercentEncodeSet)};
}

}  // namespace

Result<ParsedHost> parse_host(std::u32string_view input, bool is_opaque) {
  if (!input.empty() && input.front() == U'[') {
    if (input.back() != U']' || input.size() < 2) return fail(std::string(kInvalidIpv6));
    auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return fail(address.error());
    return ParsedHost{HostType::kIpv6, serialize_ipv6(*address)};
  }
  if (is_opaque) return parse_opaque_host(input);
  if (input.empty()) return fail(std::string(kInvalidHost));
  // Decoding works on bytes, hence the way through UTF-8 and back. It comes before the domain
  // mapping and the forbidden check, so both see the characters that escapes such as %2F stand
  // for.
  const std::u32string domain = decode_utf8(percent_decode(encode_utf8(input)));
  auto ascii = domain_to_ascii(domain);
  if (!ascii) return fail(ascii.error());
  for (char c : *ascii) {
    if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) {
      return fail(std::string(kForbiddenCodePoint));
    }
  }
  if (ends_in_a_number(*ascii)) {
    auto address = parse_ipv4(*ascii);
    if (!address) return fail(address.error());
    return ParsedHost{HostType::kIpv4, serialize_ipv4(*address)};
  }
  return ParsedHost{HostType::kDomain, std::move(*ascii)};
}

}  // namespace quillmere::url_detail
