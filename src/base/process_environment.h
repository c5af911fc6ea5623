#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/file_path.h"

namespace quillmere {

// The folder that holds the running executable; none when the system cannot say.
std::optional<FilePath> executable_directory();

// The process environment, in UTF-8 on every platform. Every reading of it goes through here.
std::optional<std::string> get_environment_variable(std::string_view name);
// A reader of variables, where a caller takes one so that a test can hand its own.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
Result<void> set_environment_variable(std::string_view name, std::string_view value);

}  // namespace quillmere
