/*
 * Pins the order in which content_mime_type() decides: a first group of extensions, then the
 * leading bytes, then a second group of extensions, and text/html when nothing fits. Each row
 * pairs bytes with a path so that a particular stage has to decide.
 */
#include "app/content_mime.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct MimeCase {
  std::string_view bytes;
  std::string_view path;
  std::string_view type;
};

// The span only points into the text, so the text must outlive it, as the literals here do.
std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr std::string_view kPage = "<!doctype html><title>Quillmere</title>";
// The PNG signature followed by filler is enough for the type to be recognised.
constexpr std::string_view kPng = "\x89PNG\r\n\x1A\n....";

TEST(ContentMime, ExtensionThenSniffThenExtension) {
  // The same HTML bytes give text/css for "style.css" but text/html for "data.bin", which
  // separates the first group from the second. Upper-case extensions count as well.
  const MimeCase cases[] = {
      {kPage, "index.html", "text/html"},
      {kPage, "style.css", "text/css"},
      {kPage, "a.LESS", "text/css"},
      {kPage, "a.sass", "text/css"},
      {kPage, "a.styl", "text/css"},
      {kPage, "app.js", "text/javascript"},
      {kPage, "app.MJS", "text/javascript"},
      {kPage, "d.csv", "text/csv"},
      {kPage, "d.json", "application/json"},
      {kPage, "d.jsonld", "application/ld+json"},
      {kPage, "i.svg", "image/svg+xml"},
      {kPage, "t.txt", "text/plain"},
      {kPage, "INDEX.HTML", "text/html"},
      // The sniffed type wins over the later extensions.
      {kPage, "data.bin", "text/html"},
      {kPage, "logo.png", "text/html"},
      {kPng, "data.bin", "image/png"},
      {kPng, "page.html", "text/html"},
      // Nothing recognised: the last extension table, else text/html.
      {"plain", "data.bin", "application/octet-stream"},
      {"plain", "favicon.ico", "image/vnd.microsoft.icon"},
      {"plain", "movie.MP4", "video/mp4"},
      {"plain", "doc.rtf", "application/rtf"},
      {"plain", "about", "text/html"},
      {"plain", "logo.png", "text/html"},
      {"plain", "bin", "application/octet-stream"},  // no ".": the whole path is the extension
      {"", "a.b/c", "text/html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(content_mime_type(as_bytes(c.bytes), c.path), c.type) << c.path;
  }
}

}  // namespace
}  // namespace quillmere
