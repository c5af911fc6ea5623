/*
 * Finds the running program's folder and reads or sets environment variables, converting between
 * the UTF-8 used by callers and the wide text Windows takes.
 */
#include "base/process_environment.h"

#include <windows.h>

#include <vector>

#include "base/win32/wide_text.h"

namespace quillmere {

std::optional<FilePath> executable_directory() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    // A length equal to the buffer size means the path was cut off, so only a smaller one is
    // accepted.
    if (length < buffer.size()) {
      std::string executable = to_utf8(std::wstring_view(buffer.data(), length));
      const std::size_t last = executable.find_last_of("\\/");
      if (last == std::string::npos) return std::nullopt;
      // A drive's root keeps its separator ("C:\" stays whole).
      executable.resize(last > 0 && executable[last - 1] == ':' ? last + 1 : last);
      return FilePath(std::move(executable));
    }
    buffer.resize(buffer.size() * 2);  // truncated: try again with more room
  }
}

std::optional<std::string> get_environment_variable(std::string_view name) {
  const std::wstring wide_name = to_wide(name);
  // The size query counts the terminator but the later read does not: "abc" needs 4 and returns 3,
  // and the resize drops the extra character. A variable set to nothing needs 1, which tells it
  // from a missing one.
  const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
  value.resize(length);
  return to_utf8(value);
}

Result<void> set_environment_variable(std::string_view name, std::string_view value) {
  if (!SetEnvironmentVariableW(to_wide(name).c_str(), to_wide(value).c_str())) {
    return fail(last_error_text());
  }
  return {};
}

}  // namespace quillmere
