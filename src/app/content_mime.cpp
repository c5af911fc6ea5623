/*
 * Chooses a MIME type from a path's extension and the content's bytes. One constant table is
 * searched before the sniffer and one after it, so a listed text format is never left to
 * guesswork.
 */
#include "app/content_mime.h"

#include <array>
#include <utility>

#include "base/ascii_case.h"
#include "base/mime_sniff.h"

namespace quillmere {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// Extensions that decide without looking at the bytes.
constexpr std::array<Row, 12> kDecidingExtensions{{
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
}};

// Extensions consulted when the bytes told nothing.
constexpr std::array<Row, 4> kFallbackExtensions{{
    {"bin", "application/octet-stream"},
    {"ico", "image/vnd.microsoft.icon"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
}};

constexpr std::string_view kDefaultMimeType = "text/html";

// An empty view means no match, so no row may have an empty type.
std::string_view lookup(std::span<const Row> table, std::string_view extension) {
  for (const auto& [name, type] : table) {
    if (name == extension) return type;
  }
  return {};
}

}  // namespace

std::string content_mime_type(std::span<const std::uint8_t> bytes, std::string_view path) {
  std::size_t dot = path.rfind('.');
  // Without a dot the whole path is compared. Lowering the case lets "logo.SVG" match the "svg"
  // row.
  const std::string extension =
      to_ascii_lower(dot == std::string_view::npos ? path : path.substr(dot + 1));
  if (auto type = lookup(kDecidingExtensions, extension); !type.empty()) return std::string(type);
  // A "text/plain" result counts as no answer, because it says little about the format; such
  // content goes on to the fallback table and then the default. The "txt" extension has been
  // settled above.
  if (auto sniffed = sniff_mime_type(bytes); sniffed && *sniffed != "text/plain") {
    return std::string(*sniffed);
  }
  if (auto type = lookup(kFallbackExtensions, extension); !type.empty()) return std::string(type);
  return std::string(kDefaultMimeType);
}

}  // namespace quillmere
