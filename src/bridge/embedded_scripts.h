#pragma once

#include <span>
#include <string_view>

#include "base/embedded_file.h"

namespace quillmere {

// Every script of bridge/scripts/ as compiled into the program, sorted by name.
std::span<const EmbeddedFile> bridge_script_files();

// The text of the named script (its file name without ".js"); empty when there is none.
std::string_view embedded_script(std::string_view name);

}  // namespace quillmere
