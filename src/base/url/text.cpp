#include "base/url/text.h"

#include <cstdint>

namespace quillmere::url_detail {

std::u32string decode_utf8(std::string_view bytes) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t need = 0;
    char32_t value = 0;
    std::uint8_t lower = 0x80;
    std::uint8_t upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      value = lead & 0x0F;
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      value = lead & 0x07;
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A maximal valid prefix of a sequence becomes one replacement character.
    std::size_t j = i + 1;
    bool ok = true;
    for (std::size_t k = 0; k < need; ++k, ++j) {
      if (j >= bytes.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<std::uint8_t>(bytes[j]);
      const std::uint8_t lo = k == 0 ? lower : 0x80;
      const std::uint8_t hi = k == 0 ? upper : 0xBF;
      if (b < lo || b > hi) {
        ok = false;
        break;
      }
      value = (value << 6) | (b & 0x3F);
    }
    out.push_back(ok ? value : kReplacement);
    i = j;
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

bool in_encode_set(char32_t c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E) return true;
  switch (set) {
    case EncodeSet::kC0Control:
      return false;
    case EncodeSet::kFragment:
      return c == U' ' || c == U'"' || c == U'<' || c == U'>' || c == U'`';
    case EncodeSet::kQuery:
      return c == U' ' || c == U'"' || c == U'#' || c == U'<' || c == U'>';
    case EncodeSet::kSpecialQuery:
      return in_encode_set(c, EncodeSet::kQuery) || c == U'\'';
    case EncodeSet::kPath:
      return in_encode_set(c, EncodeSet::kQuery) || c == U'?' || c == U'`' || c == U'{' ||
             c == U'}';
    case EncodeSet::kUserinfo:
      return in_encode_set(c, EncodeSet::kPath) || c == U'/' || c == U':' || c == U';' ||
             c == U'=' || c == U'@' || (c >= U'[' && c <= U'^') || c == U'|';
    case EncodeSet::kComponent:
      return in_encode_set(c, EncodeSet::kUserinfo) || (c >= U'$' && c <= U'&') || c == U'+' ||
             c == U',';
  }
  return true;
}

void percent_encode_append(std::string& out, char32_t c, EncodeSet set) {
  if (!in_encode_set(c, set)) {
    out.push_back(static_cast<char>(c));
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  append_utf8(bytes, c);
  for (unsigned char b : bytes) {
    out.push_back('%');
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
}

std::string percent_encode(std::u32string_view text, EncodeSet set) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) percent_encode_append(out, c, set);
  return out;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && is_ascii_hex_digit(text[i + 1]) &&
        is_ascii_hex_digit(text[i + 2])) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace quillmere::url_detail
