#pragma once

// A file-system path, held as UTF-8 text with the separators of the system it runs on. Paths
// stay text inside the program and become the system's own form only where they are handed to
// it (wide text on Windows), so no locale or stream code comes with them.
//
// A value type, safe to copy between threads; the functions below touch the file system from
// whichever thread calls them.

#include <compare>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/file_system.h"

namespace quillmere {

class FilePath {
 public:
#ifdef _WIN32
  static constexpr char kSeparator = '\\';
#else
  static constexpr char kSeparator = '/';
#endif

  FilePath() = default;
  explicit FilePath(std::string utf8) : text_(std::move(utf8)) {}

  const std::string& utf8() const { return text_; }
  bool empty() const { return text_.empty(); }

  // `part` (a relative path) after one separator; `part` alone when this path is empty.
  FilePath operator/(std::string_view part) const;

  // Compared as text: the program builds every path it compares the same way.
  friend bool operator==(const FilePath&, const FilePath&) = default;
  friend std::strong_ordering operator<=>(const FilePath&, const FilePath&) = default;

 private:
  std::string text_;
};

// Whether `c` separates a path's elements here ('/' everywhere, and '\' on Windows).
constexpr bool is_path_separator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Creates `folder` and whichever of its parents are missing; a folder that exists is left as it
// is, and one made meanwhile by someone else counts as made. The error is the system's text.
// `access` is the access of `folder` itself when it is made; its parents get the default.
Result<void> create_directories(const FilePath& folder,
                                FolderAccess access = FolderAccess::kDefault);

}  // namespace quillmere
