#pragma once

// The texts of a download's line in the window. The page chooses none of them except the file
// name, which is shown as plain text and shortened. Pure functions: any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// Why a download did not complete, as far as the user can act on it.
enum class DownloadFailure {
  kConnectionLost,     // the server or the network stopped before the end
  kFolderNotWritable,  // the download folder cannot be written (permissions, read-only)
  kNoSpace,            // the disk is full
  kFolderMissing,      // the download folder cannot be made (a file is in the way, say)
  kCancelled,          // stopped before the end (the window closed, say)
  kNotSaved,           // anything else that stopped the file being written
};

// The sentence the line shows for a failure.
std::string_view download_failure_text(DownloadFailure failure);

// The failure that an errno value from creating, writing or renaming a file stands for.
DownloadFailure download_failure_from_errno(int error);

// Longest file name shown, in characters; a longer one keeps its start and its end around "…".
inline constexpr std::size_t kMaxShownNameCharacters = 60;
// `name` (UTF-8; ill-formed sequences become U+FFFD) at most kMaxShownNameCharacters long.
std::string shown_download_name(std::string_view name);

// "1.5 MB of 4.0 MB", or "1.5 MB" while the whole size is unknown.
std::string download_progress_text(std::uint64_t received, std::optional<std::uint64_t> total);

}  // namespace quillmere
