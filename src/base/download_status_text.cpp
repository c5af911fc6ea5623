/*
 * Turns the facts of a download into the short texts its line shows: a size or progress, a
 * shortened name, and a sentence for a failure. An errno value first becomes a DownloadFailure,
 * whose sentence is then looked up, so several system errors share one text. Names are repaired to
 * valid UTF-8 before they are measured, because both the count and the cuts rely on character
 * boundaries. Nothing is kept between calls.
 */
#include "base/download_status_text.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/utf8.h"

namespace quillmere {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Byte offsets where each character of `text` (valid UTF-8) starts.
std::vector<std::size_t> character_starts(std::string_view text) {
  // A continuation byte has the form 10xxxxxx, so masking with 0xC0 gives 0x80 for it and for no
  // other byte.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  return starts;
}

std::string size_text(std::uint64_t bytes) {
  constexpr const char* kUnits[] = {"bytes", "kB", "MB", "GB", "TB"};
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // Units step by 1000, not 1024: 1500000 becomes 1500 kB, then 1.5 MB. The second test stops at
  // TB, so larger values just get more digits.
  while (value >= 1000 && unit + 1 < std::size(kUnits)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

}  // namespace

std::string_view download_failure_text(DownloadFailure failure) {
  switch (failure) {
    case DownloadFailure::kConnectionLost:
      return "The connection was lost before the file was complete.";
    case DownloadFailure::kFolderNotWritable:
      return "The download folder is not writable.";
    case DownloadFailure::kNoSpace:
      return "There is no space left on the disk.";
    case DownloadFailure::kFolderMissing:
      return "The download folder could not be made.";
    case DownloadFailure::kCancelled:
      return "The download was stopped.";
    case DownloadFailure::kNotSaved:
      break;
  }
  return "The file could not be saved.";
}

DownloadFailure download_failure_from_errno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return DownloadFailure::kFolderNotWritable;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return DownloadFailure::kNoSpace;
    case ENOTDIR:
    case ENOENT:
      return DownloadFailure::kFolderMissing;
    default:
      return DownloadFailure::kNotSaved;
  }
}

std::string shown_download_name(std::string_view name) {
  const std::string text = repair_utf8(name);
  const std::vector<std::size_t> starts = character_starts(text);
  if (starts.size() <= kMaxShownNameCharacters) return text;
  // The end keeps the extension, which says what kind of file it is.
  const std::size_t kept_end = kMaxShownNameCharacters / 3;
  // One place goes to the ellipsis: 39 + 1 + 20 = 60. A name of 61 characters loses those at
  // indexes 39 and 40.
  const std::size_t kept_start = kMaxShownNameCharacters - kept_end - 1;
  std::string shown = text.substr(0, starts[kept_start]);
  shown.append(kEllipsis);
  shown.append(text.substr(starts[starts.size() - kept_end]));
  return shown;
}

std::string download_progress_text(std::uint64_t received, std::optional<std::uint64_t> total) {
  if (!total) return size_text(received);
  return size_text(received) + " of " + size_text(*total);
}

}  // namespace quillmere
