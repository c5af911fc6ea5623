#pragma once

// The system calls behind FilePath's operations, one file per platform (posix/, win32/).
// Paths are UTF-8; any thread.

#include <string_view>

#include "base/error.h"

namespace quillmere {

enum class PathKind { kMissing, kDirectory, kOther };

PathKind path_kind(std::string_view path);

// Makes one folder, whose parent exists. A folder by that name already there (made meanwhile by
// someone else) is success; anything else by that name is the system's error.
Result<void> make_directory(std::string_view path);

}  // namespace quillmere
