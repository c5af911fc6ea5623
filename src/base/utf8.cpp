/*
 * Decodes UTF-8 one sequence at a time, and builds both validation and repair on that single
 * decoder. The two callers step by the returned length, which is at least 1 even for bad bytes, so
 * their loops end.
 */
#include "base/utf8.h"

namespace quillmere {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

Utf8Sequence decode_utf8_sequence(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  if (lead < 0x80) return {true, lead, 1};
  std::size_t needed = 0;
  char32_t value = 0;
  // These bounds are narrowed only for the first continuation byte, where overlong forms,
  // surrogates and values past the limit show up; the loop then widens them again.
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;  // overlong
    if (lead == 0xED) upper = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    value = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;  // overlong
    if (lead == 0xF4) upper = 0x8F;  // beyond U+10FFFF
  } else {
    return {false, U'\uFFFD', 1};
  }
  std::size_t seen = 0;
  // A byte that does not fit is left for the next call: E2 82 41 stops with seen at 1 and length
  // 2, and 41 is read afresh. The valid E2 82 AC builds 0x2, 0x82, then 0x20AC.
  while (seen < needed) {
    const std::size_t at = pos + 1 + seen;
    if (at >= bytes.size()) break;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < lower || byte > upper) break;
    value = (value << 6) | (byte & 0x3F);
    lower = 0x80;
    upper = 0xBF;
    ++seen;
  }
  if (seen == needed) return {true, value, needed + 1};
  return {false, U'\uFFFD', seen + 1};
}

std::string repair_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  std::size_t clean_start = 0;  // start of the run of valid bytes not yet copied
  while (pos < bytes.size()) {
    const Utf8Sequence sequence = decode_utf8_sequence(bytes, pos);
    if (sequence.valid) {
      pos += sequence.length;
      continue;
    }
    out.append(bytes.substr(clean_start, pos - clean_start));
    out.append(kReplacementCharacter);
    pos += sequence.length;
    clean_start = pos;
  }
  out.append(bytes.substr(clean_start));
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const Utf8Sequence sequence = decode_utf8_sequence(bytes, pos);
    if (!sequence.valid) return false;
    pos += sequence.length;
  }
  return true;
}

}  // namespace quillmere
