#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere {

// A set of bytes that percent-encoding writes as %XX. Bytes 0x80 and above are in every set
// built from the C0 control set, as in the WHATWG URL standard.
class PercentEncodeSet {
 public:
  // Exactly the given bytes.
  static constexpr PercentEncodeSet of(std::string_view bytes) {
    PercentEncodeSet set;
    for (const char c : bytes) set.add(static_cast<unsigned char>(c));
    return set;
  }
  // The C0 controls, U+007F and every non-ASCII byte.
  static constexpr PercentEncodeSet c0_control() {
    PercentEncodeSet set;
    for (unsigned b = 0; b < 0x20; ++b) set.add(static_cast<unsigned char>(b));
    for (unsigned b = 0x7F; b < 0x100; ++b) set.add(static_cast<unsigned char>(b));
    return set;
  }
  // Every byte except the given ones.
  static constexpr PercentEncodeSet all_except(std::string_view kept) {
    PercentEncodeSet set;
    for (unsigned b = 0; b < 0x100; ++b) set.add(static_cast<unsigned char>(b));
    for (const char c : kept) set.remove(static_cast<unsigned char>(c));
    return set;
  }

  constexpr PercentEncodeSet with(std::string_view bytes) const {
    PercentEncodeSet set = *this;
    for (const char c : bytes) set.add(static_cast<unsigned char>(c));
    return set;
  }

  constexpr bool contains(unsigned char byte) const {
    return (bits_[byte >> 6] >> (byte & 63)) & 1U;
  }

 private:
  constexpr void add(unsigned char byte) { bits_[byte >> 6] |= std::uint64_t{1} << (byte & 63); }
  constexpr void remove(unsigned char byte) {
    bits_[byte >> 6] &= ~(std::uint64_t{1} << (byte & 63));
  }

  std::array<std::uint64_t, 4> bits_{};
};

// The WHATWG URL standard's sets.
inline constexpr PercentEncodeSet kC0ControlPercentEncodeSet = PercentEncodeSet::c0_control();
inline constexpr PercentEncodeSet kFragmentPercentEncodeSet =
    kC0ControlPercentEncodeSet.with(" \"<>`");
inline constexpr PercentEncodeSet kQueryPercentEncodeSet =
    kC0ControlPercentEncodeSet.with(" \"#<>");
inline constexpr PercentEncodeSet kSpecialQueryPercentEncodeSet = kQueryPercentEncodeSet.with("'");
inline constexpr PercentEncodeSet kPathPercentEncodeSet = kQueryPercentEncodeSet.with("?`{}");
inline constexpr PercentEncodeSet kUserinfoPercentEncodeSet =
    kPathPercentEncodeSet.with("/:;=@[\\]^|");
inline constexpr PercentEncodeSet kComponentPercentEncodeSet =
    kUserinfoPercentEncodeSet.with("$%&+,");
inline constexpr PercentEncodeSet kFormUrlencodedPercentEncodeSet =
    kComponentPercentEncodeSet.with("!'()~");
// What JavaScript's encodeURIComponent leaves alone: letters, digits and - _ . ! ~ * ' ( ).
inline constexpr PercentEncodeSet kUriComponentPercentEncodeSet = PercentEncodeSet::all_except(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()");

// `bytes` with every byte of `set` written as %XX (upper-case hex digits).
std::string percent_encode(std::string_view bytes, const PercentEncodeSet& set);

// Every "%" followed by two hex digits becomes that byte; anything else, including a "%" that
// is not followed by two hex digits, stays as it is. The result is raw bytes.
std::string percent_decode(std::string_view text);

// percent_decode, then every ill-formed UTF-8 sequence of the result becomes U+FFFD.
std::string percent_decode_utf8(std::string_view text);

// JavaScript's encodeURIComponent of the string that `text` (UTF-8) denotes. Ill-formed UTF-8
// sequences count as U+FFFD, as they would after decoding into a JavaScript string.
std::string encode_uri_component(std::string_view text);

}  // namespace quillmere
