/*
 * Checks which content type sniff_mime_type reads from the first bytes of some data, with one
 * table for HTML tags and one for binary formats. Both go through a small helper that turns
 * literals into byte spans. Near misses sit beside the matches and must give no type at all, not a
 * fallback.
 */
#include "base/mime_sniff.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere {
namespace {

// The span takes its length from the view, so NUL bytes inside the data are kept.
std::optional<std::string_view> sniff(std::string_view text) {
  return sniff_mime_type(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

using namespace std::string_view_literals;

struct SniffCase {
  std::string_view bytes;
  std::optional<std::string_view> type;
};

TEST(MimeSniff, HtmlSignatures) {
  // Tag names match in either case and may follow spaces, tabs, line breaks or form feeds. A
  // vertical tab is not skipped, so "\v<html>" has no type.
  const SniffCase cases[] = {
      {"<!doctype html><title>Quillmere</title>", "text/html"},
      {"<!DOCTYPE HTML>", "text/html"},
      {"  \t\r\n\x0c<html>", "text/html"},
      {"<HtMl lang=en>", "text/html"},
      {"<head>", "text/html"},
      {"<script>", "text/html"},
      {"<iframe ", "text/html"},
      {"<h1>", "text/html"},
      {"<div>", "text/html"},
      {"<font>", "text/html"},
      {"<table>", "text/html"},
      {"<a href=x>", "text/html"},
      {"<style>", "text/html"},
      {"<title>", "text/html"},
      {"<b>", "text/html"},
      {"<body>", "text/html"},
      {"<br>", "text/html"},
      {"<p>", "text/html"},
      {"<!-- x -->", "text/html"},
      {"<!-->", "text/html"},
      // The tag must end with a space or ">".
      {"<html", std::nullopt},
      {"<htmlx>", std::nullopt},
      {"<abbr>", std::nullopt},
      {"<h2>", std::nullopt},
      {"<p\n>", std::nullopt},
      {"<!doctype htm>", std::nullopt},
      {"x<html>", std::nullopt},
      {"\v<html>", std::nullopt},
      {"", std::nullopt},
      {"plain words", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sniff(c.bytes), c.type) << c.bytes;
}

TEST(MimeSniff, BinarySignatures) {
  // The sv suffix keeps the full length of a literal. Without it the view would end at the first
  // NUL, and the icon case, which begins with one, would be empty. Some literals are split because
  // the next letter, such as the 'f' of "ftyp" or the 'A' of "AVI", would be read as part of the
  // hex escape. RIFF data is told apart by the name after the four size bytes. The "ftypisom" case
  // is accepted for the "mp41" later in its box, whose size 0x14 covers all 20 bytes.
  const SniffCase cases[] = {
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, "image/png"},
      {"GIF89a\x01\x00"sv, "image/gif"},
      {"GIF87a"sv, "image/gif"},
      {"\xFF\xD8\xFF\xE0"sv, "image/jpeg"},
      {"BM\x36\x00"sv, "image/bmp"},
      {"RIFF\x10\x00\x00\x00WEBPVP8 "sv, "image/webp"},
      {"\x00\x00\x01\x00\x01\x00"sv, "image/x-icon"},
      {"%PDF-1.7"sv, "application/pdf"},
      {"%!PS-Adobe-3.0"sv, "application/postscript"},
      {"<?xml version"sv, "text/xml"},
      {"wOFF\x00\x01"sv, "font/woff"},
      {"wOF2\x00\x01"sv, "font/woff2"},
      {"OTTO\x00"sv, "font/otf"},
      {"\x00\x01\x00\x00\x00\x10"sv, "font/ttf"},
      {"ttcf"sv, "font/collection"},
      {"\x1F\x8B\x08\x00"sv, "application/x-gzip"},
      {"PK\x03\x04\x14\x00"sv, "application/zip"},
      {"Rar!\x1A\x07\x00"sv, "application/x-rar-compressed"},
      {"ID3\x04"sv, "audio/mpeg"},
      {"OggS\x00\x02"sv, "application/ogg"},
      {"MThd\x00\x00\x00\x06\x00\x01"sv, "audio/midi"},
      {"RIFF\x24\x00\x00\x00WAVEfmt "sv, "audio/wave"},
      {"RIFF\x24\x00\x00\x00"
       "AVI LIST"sv,
       "video/avi"},
      {"FORM\x00\x00\x00\x10"
       "AIFFCOMM"sv,
       "audio/aiff"},
      {"\x00\x00\x00\x14"
       "ftypisom\x00\x00\x02\x00mp41"sv,
       "video/mp4"},
      {"\x00\x00\x00\x10"
       "ftypmp42\x00\x00\x00\x00"sv,
       "video/mp4"},
      {"\x00\x00\x00\x10"
       "ftypqt  \x00\x00\x00\x00"sv,
       std::nullopt},
      {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm"sv, "video/webm"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x82\x88matroska"sv, std::nullopt},
      {"PNG"sv, std::nullopt},
      {"\x89PNG\r\n"sv, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sniff(c.bytes), c.type) << c.bytes;

  // This signature is not at the start: the letters sit at offsets 34 and 35, so 36 bytes is the
  // shortest input that holds both.
  std::string eot(36, '\0');
  eot[34] = 'L';
  eot[35] = 'P';
  EXPECT_EQ(sniff(eot), "application/vnd.ms-fontobject");
}

}  // namespace
}  // namespace quillmere
