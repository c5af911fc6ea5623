#include "base/process_environment.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quillmere {

std::optional<std::filesystem::path> executable_directory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return std::nullopt;
  return executable.parent_path();
}

std::optional<std::string> get_environment_variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Result<void> set_environment_variable(std::string_view name, std::string_view value) {
  if (::setenv(std::string(name).c_str(), std::string(value).c_str(), 1) != 0) {
    const int code = errno;
    return fail(std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")");
  }
  return {};
}

}  // namespace quillmere
