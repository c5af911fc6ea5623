/*
 * Answers two kinds of question for the running process: which folder holds its executable,
 * resolved through Linux's /proc, and what its environment variables hold.
 */
#include "base/process_environment.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace quillmere {

std::optional<FilePath> executable_directory() {
  std::string executable(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size());
  // readlink writes no terminator and cuts a long target silently, so a result that fills the
  // whole buffer counts as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= executable.size()) return std::nullopt;
  executable.resize(static_cast<std::size_t>(length));
  const std::size_t last = executable.rfind('/');
  if (last == std::string::npos) return std::nullopt;
  // The root keeps its slash: /app gives "/", while /opt/app gives "/opt".
  executable.resize(last == 0 ? 1 : last);
  return FilePath(std::move(executable));
}

std::optional<std::string> get_environment_variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Result<void> set_environment_variable(std::string_view name, std::string_view value) {
  if (::setenv(std::string(name).c_str(), std::string(value).c_str(), 1) != 0) {
    // Taken before anything else can change errno.
    const int code = errno;
    return fail(system_error(code));
  }
  return {};
}

}  // namespace quillmere
