#pragma once

// The system calls behind FilePath's operations, one file per platform (posix/, win32/).
// Paths are UTF-8; any thread.

#include <string_view>

#include "base/error.h"

namespace quillmere {

enum class PathKind { kMissing, kDirectory, kOther };

PathKind path_kind(std::string_view path);

// Who may use a folder that is made: everyone the system's defaults allow (on POSIX, 0777
// less the umask), or its owner alone (0700). On Windows a new folder always takes the access
// its parent passes on.
enum class FolderAccess { kDefault, kOwnerOnly };

// Makes one folder, whose parent exists. A folder by that name already there (made meanwhile by
// someone else) is success; anything else by that name is the system's error.
Result<void> make_directory(std::string_view path, FolderAccess access = FolderAccess::kDefault);

// Takes group and other access away from a folder that exists and belongs to the user running
// the program (POSIX); a folder of another user is left as it is. Nothing to do on Windows.
Result<void> restrict_to_owner(std::string_view path);

}  // namespace quillmere
