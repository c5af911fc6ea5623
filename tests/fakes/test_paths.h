#pragma once

// The tests make and inspect folders with std::filesystem; the program's own paths are
// FilePath. Both hold UTF-8 here, whatever the system's narrow encoding.

#include <filesystem>
#include <string>

#include "base/file_path.h"

namespace quillmere {

inline FilePath to_file_path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return FilePath(std::string(text.begin(), text.end()));
}

inline std::filesystem::path to_fs_path(const FilePath& path) {
  return std::filesystem::path(std::u8string(path.utf8().begin(), path.utf8().end()));
}

}  // namespace quillmere
