#include "base/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quillmere {

PathKind path_kind(std::string_view path) {
  struct stat status {};
  if (::stat(std::string(path).c_str(), &status) != 0) return PathKind::kMissing;
  return S_ISDIR(status.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

Result<void> make_directory(std::string_view path) {
  const std::string text(path);
  if (::mkdir(text.c_str(), 0777) == 0) return {};
  const int code = errno;
  if (code == EEXIST && path_kind(text) == PathKind::kDirectory) return {};
  return fail(std::strerror(code));
}

}  // namespace quillmere
