/*
 * Looks up, creates and locks down folders through POSIX calls.
 */
#include "base/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quillmere {

PathKind path_kind(std::string_view path) {
  struct stat status {};
  // Any failure of stat counts as missing, a denied search of a parent folder included.
  if (::stat(std::string(path).c_str(), &status) != 0) return PathKind::kMissing;
  return S_ISDIR(status.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

Result<void> make_directory(std::string_view path, FolderAccess access) {
  const std::string text(path);
  if (::mkdir(text.c_str(), access == FolderAccess::kOwnerOnly ? 0700 : 0777) == 0) return {};
  // Saved at once, because the stat inside path_kind can overwrite errno.
  const int code = errno;
  if (code == EEXIST && path_kind(text) == PathKind::kDirectory) return {};
  return fail(std::strerror(code));
}

Result<void> restrict_to_owner(std::string_view path) {
  const std::string text(path);
  struct stat status {};
  if (::stat(text.c_str(), &status) != 0) return fail(std::strerror(errno));
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) == 0) return {};
  // Clears group and other bits but keeps the owner's and the special ones: 0755 becomes 0700.
  if (::chmod(text.c_str(), status.st_mode & 07700) != 0) return fail(std::strerror(errno));
  return {};
}

}  // namespace quillmere
