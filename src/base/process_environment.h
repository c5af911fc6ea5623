#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/file_path.h"

namespace quillmere {

// The folder that holds the running executable; none when the system cannot say.
std::optional<FilePath> executable_directory();

// The process environment, in UTF-8 on every platform.
std::optional<std::string> get_environment_variable(std::string_view name);
Result<void> set_environment_variable(std::string_view name, std::string_view value);

}  // namespace quillmere
