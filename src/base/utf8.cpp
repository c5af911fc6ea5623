#include "base/utf8.h"

#include <cstddef>

namespace quillmere {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `pos`, or 0 when the sequence is ill-formed;
// then `*subpart` is the length of its maximal subpart (at least 1), the bytes that one U+FFFD
// stands for.
std::size_t sequence_length(std::string_view bytes, std::size_t pos, std::size_t* subpart) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t needed = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) lower = 0xA0;  // overlong
    if (lead == 0xED) upper = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) lower = 0x90;  // overlong
    if (lead == 0xF4) upper = 0x8F;  // beyond U+10FFFF
  } else {
    *subpart = 1;
    return 0;
  }
  std::size_t seen = 0;
  while (seen < needed) {
    const std::size_t at = pos + 1 + seen;
    if (at >= bytes.size()) break;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < lower || byte > upper) break;
    lower = 0x80;
    upper = 0xBF;
    ++seen;
  }
  if (seen == needed) return needed + 1;
  *subpart = seen + 1;
  return 0;
}

}  // namespace

std::string repair_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  std::size_t clean_start = 0;  // start of the run of valid bytes not yet copied
  while (pos < bytes.size()) {
    std::size_t subpart = 0;
    const std::size_t length = sequence_length(bytes, pos, &subpart);
    if (length != 0) {
      pos += length;
      continue;
    }
    out.append(bytes.substr(clean_start, pos - clean_start));
    out.append(kReplacementCharacter);
    pos += subpart;
    clean_start = pos;
  }
  out.append(bytes.substr(clean_start));
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t subpart = 0;
    const std::size_t length = sequence_length(bytes, pos, &subpart);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace quillmere
