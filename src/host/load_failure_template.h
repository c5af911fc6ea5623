#pragma once

#include <span>
#include <string_view>

#include "base/embedded_file.h"

namespace quillmere {

// pages/load_failure.html as compiled into the program.
std::span<const EmbeddedFile> load_failure_page_files();

// The text of pages/load_failure.html.
inline std::string_view load_failure_template() { return load_failure_page_files()[0].contents; }

}  // namespace quillmere
