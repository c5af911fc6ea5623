#pragma once

// Where a Linux user's data lives and which language the user reads, from the environment.

#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/file_path.h"
#include "base/process_environment.h"

namespace quillmere {

// $XDG_DATA_HOME when it is an absolute path, otherwise $HOME/.local/share.
Result<FilePath> linux_data_home(const EnvironmentLookup& getenv);

// A POSIX locale ("en_US.UTF-8", "de_DE@euro") as a locale name ("en-US", "de-DE"), at most
// 32 characters. "C", "POSIX" and empty texts give the empty text.
std::string locale_name_from_posix(std::string_view locale);

}  // namespace quillmere
