#include "base/mime_sniff.h"

#include <array>
#include <string>

#include "base/ascii_case.h"

namespace quillmere {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool is_whitespace_byte(std::uint8_t b) {
  return b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x20;
}

// HTML documents: a leading tag after optional whitespace, compared without regard to case,
// and then a byte that ends the tag name.
constexpr std::array<std::string_view, 17> kHtmlTags{
    "<!DOCTYPE HTML", "<HTML", "<HEAD",  "<SCRIPT", "<IFRAME", "<H1",   "<DIV", "<FONT",
    "<TABLE",         "<A",    "<STYLE", "<TITLE",  "<B",      "<BODY", "<BR",  "<P",
    "<!--",
};

bool matches_html_tag(Bytes bytes, std::string_view tag) {
  std::size_t i = 0;
  while (i < bytes.size() && is_whitespace_byte(bytes[i])) ++i;
  if (bytes.size() - i < tag.size() + 1) return false;
  for (char c : tag) {
    if (to_ascii_lower(static_cast<char>(bytes[i++])) != to_ascii_lower(c)) return false;
  }
  return bytes[i] == 0x20 || bytes[i] == 0x3E;
}

// Exact signatures at the start; a '\x00' in the mask leaves that byte free.
struct Signature {
  std::string_view pattern;
  std::string_view mask;  // empty: every byte must match
  std::string_view type;
};

using namespace std::string_view_literals;

// The sv suffix keeps the bytes after a '\x00', where a plain C string would end. Some literals
// are split in two because a hex escape takes in every hex digit that follows: "\x00" directly
// before "AIFF" would be read as "\x00A".
constexpr std::array kSignatures{
    Signature{"<?xml"sv, ""sv, "text/xml"sv},
    Signature{"%PDF-"sv, ""sv, "application/pdf"sv},
    Signature{"%!PS-Adobe-"sv, ""sv, "application/postscript"sv},
    // Images.
    Signature{"\x00\x00\x01\x00"sv, ""sv, "image/x-icon"sv},
    Signature{"\x00\x00\x02\x00"sv, ""sv, "image/x-icon"sv},
    Signature{"BM"sv, ""sv, "image/bmp"sv},
    Signature{"GIF87a"sv, ""sv, "image/gif"sv},
    Signature{"GIF89a"sv, ""sv, "image/gif"sv},
    Signature{"RIFF\x00\x00\x00\x00WEBPVP"sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv, "image/webp"sv},
    Signature{"\x89PNG\r\n\x1A\n"sv, ""sv, "image/png"sv},
    Signature{"\xFF\xD8\xFF"sv, ""sv, "image/jpeg"sv},
    // Audio and video.
    Signature{"FORM\x00\x00\x00\x00"
              "AIFF"sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "audio/aiff"sv},
    Signature{"ID3"sv, ""sv, "audio/mpeg"sv},
    Signature{"OggS\x00"sv, ""sv, "application/ogg"sv},
    Signature{"MThd\x00\x00\x00\x06"sv, ""sv, "audio/midi"sv},
    Signature{"RIFF\x00\x00\x00\x00"
              "AVI "sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "video/avi"sv},
    Signature{"RIFF\x00\x00\x00\x00WAVE"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv,
              "audio/wave"sv},
    // Fonts.
    Signature{"\x00\x01\x00\x00"sv, ""sv, "font/ttf"sv},
    Signature{"OTTO"sv, ""sv, "font/otf"sv},
    Signature{"ttcf"sv, ""sv, "font/collection"sv},
    Signature{"wOFF"sv, ""sv, "font/woff"sv},
    Signature{"wOF2"sv, ""sv, "font/woff2"sv},
    // Archives.
    Signature{"\x1F\x8B\x08"sv, ""sv, "application/x-gzip"sv},
    Signature{"PK\x03\x04"sv, ""sv, "application/zip"sv},
    Signature{"Rar \x1A\x07\x00"sv, ""sv, "application/x-rar-compressed"sv},
    Signature{"Rar!\x1A\x07"sv, ""sv, "application/x-rar-compressed"sv},
};

bool matches(Bytes bytes, const Signature& signature) {
  if (bytes.size() < signature.pattern.size()) return false;
  for (std::size_t i = 0; i < signature.pattern.size(); ++i) {
    auto mask =
        signature.mask.empty() ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(signature.mask[i]);
    // Only the input byte is masked, so a free position must hold '\x00' in the pattern. The size
    // field of a RIFF file passes this way: any byte & 0x00 equals 0x00.
    if ((bytes[i] & mask) != static_cast<std::uint8_t>(signature.pattern[i])) return false;
  }
  return true;
}

// Embedded OpenType: 34 free bytes, then "LP".
bool is_embedded_open_type(Bytes bytes) {
  return bytes.size() >= 36 && bytes[34] == 'L' && bytes[35] == 'P';
}

// Needs four bytes from `at` on; the caller checks that. Each byte is widened before its shift,
// because a promoted int could not hold a high first byte shifted by 24.
std::uint32_t read_be32(Bytes bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// An ISO base media file whose "ftyp" box names an "mp4" brand.
bool is_mp4(Bytes bytes) {
  if (bytes.size() < 12) return false;
  std::uint32_t box_size = read_be32(bytes, 0);
  // The whole box has to be in the input, so a prefix that cuts it short is not recognised.
  if (box_size < 12 || bytes.size() < box_size || box_size % 4 != 0) return false;
  if (bytes[4] != 'f' || bytes[5] != 't' || bytes[6] != 'y' || bytes[7] != 'p') return false;
  auto is_mp4_brand = [&](std::size_t at) {
    return bytes[at] == 'm' && bytes[at + 1] == 'p' && bytes[at + 2] == '4';
  };
  if (is_mp4_brand(8)) return true;
  // The bytes at 12 to 15 hold a version, not a brand, and are passed over. With a box size of 24
  // the brands looked at are those at 8, 16 and 20.
  for (std::size_t at = 16; at + 3 <= box_size && at + 3 <= bytes.size(); at += 4) {
    if (is_mp4_brand(at)) return true;
  }
  return false;
}

// A Matroska (EBML) header whose document type is "webm".
bool is_webm(Bytes bytes) {
  if (bytes.size() < 4 || bytes[0] != 0x1A || bytes[1] != 0x45 || bytes[2] != 0xDF ||
      bytes[3] != 0xA3) {
    return false;
  }
  // Looks for the element ID 42 82, the document type, near the start of the header. The first
  // such pair settles the answer, whatever follows it.
  for (std::size_t i = 4; i + 1 < bytes.size() && i < 38; ++i) {
    if (bytes[i] != 0x42 || bytes[i + 1] != 0x82) continue;
    std::size_t at = i + 2;
    if (at >= bytes.size()) return false;
    // The size is a variable-length integer: its length is one more than its leading zeros.
    std::size_t length = 1;
    // A size byte of 0x84 has its top bit set, so the length stays 1 and the text starts right
    // after it; 0x40 has one leading zero and gives 2. The value of the size itself is not used.
    for (std::uint8_t mask = 0x80; mask != 0 && (bytes[at] & mask) == 0; mask >>= 1) ++length;
    at += length;
    return at + 4 <= bytes.size() && bytes[at] == 'w' && bytes[at + 1] == 'e' &&
           bytes[at + 2] == 'b' && bytes[at + 3] == 'm';
  }
  return false;
}

}  // namespace

std::optional<std::string_view> sniff_mime_type(std::span<const std::uint8_t> bytes) {
  for (auto tag : kHtmlTags) {
    if (matches_html_tag(bytes, tag)) return "text/html";
  }
  for (const auto& signature : kSignatures) {
    if (matches(bytes, signature)) return signature.type;
  }
  if (is_embedded_open_type(bytes)) return "application/vnd.ms-fontobject";
  if (is_mp4(bytes)) return "video/mp4";
  if (is_webm(bytes)) return "video/webm";
  return std::nullopt;
}

}  // namespace quillmere
