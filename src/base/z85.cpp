/*
 * Converts between bytes and Z85 text, four bytes to five characters at a time. Both directions go
 * through one big-endian number per group, which the text writes in base 85 with the most
 * significant digit first. Empty input gives empty output, and on an error the output built so far
 * is dropped.
 */
#include "base/z85.h"

#include <array>

#include "base/hex_digits.h"

namespace quillmere {

namespace {

constexpr std::string_view kZ85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
// Encoding indexes the alphabet with a remainder of 85, so its size must match exactly.
static_assert(kZ85Alphabet.size() == 85);

// Inverts the alphabet at compile time. Digits run from 0 to 84 and fit in int8_t, leaving -1 to
// mark characters outside the alphabet.
constexpr std::array<std::int8_t, 256> make_decode_table() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (std::size_t i = 0; i < kZ85Alphabet.size(); ++i) {
    table[static_cast<unsigned char>(kZ85Alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kZ85DecodeTable = make_decode_table();

}  // namespace

Result<std::string> z85_encode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 4 != 0) {
    return fail("Z85 input length " + std::to_string(bytes.size()) + " is not a multiple of 4");
  }
  std::string out;
  out.reserve(bytes.size() / 4 * 5);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t value = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                          (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
    char group[5];
    // Remainders come out lowest digit first, so the group is filled from the back: bytes 00 00 00
    // 56 make 86, which is 1 * 85 + 1 and gives "00011".
    for (int k = 4; k >= 0; --k) {
      group[k] = kZ85Alphabet[value % 85];
      value /= 85;
    }
    out.append(group, 5);
  }
  return out;
}

Result<std::vector<std::uint8_t>> z85_decode(std::string_view text) {
  if (text.size() % 5 != 0) {
    return fail("Z85 text length " + std::to_string(text.size()) + " is not a multiple of 5");
  }
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 5 * 4);
  for (std::size_t i = 0; i < text.size(); i += 5) {
    // 64 bits are needed because five digits can exceed 32: "#####" is 85^5 - 1 = 4437053124,
    // above the limit of 4294967295 tested below.
    std::uint64_t value = 0;
    for (std::size_t k = i; k < i + 5; ++k) {
      // The cast keeps bytes from 0x80 up from becoming negative table indexes.
      const auto c = static_cast<unsigned char>(text[k]);
      const int digit = kZ85DecodeTable[c];
      if (digit < 0) {
        return fail("invalid Z85 character " + hex_byte_text(c) + " at offset " +
                    std::to_string(k));
      }
      value = value * 85 + static_cast<std::uint64_t>(digit);
    }
    if (value > 0xFFFFFFFFU) {
      return fail("Z85 group at offset " + std::to_string(i) + " exceeds 4 bytes");
    }
    // Each cast keeps the low 8 bits, so the bytes come out in big-endian order.
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
  }
  return out;
}

}  // namespace quillmere
