#pragma once

#include <string_view>

namespace quillmere {

// The text of pages/load_failure.html as compiled into the program.
std::string_view load_failure_template();

}  // namespace quillmere
