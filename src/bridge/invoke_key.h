#pragma once

#include <string>

#include "base/error.h"

namespace quillmere {

// The run's invoke key: 16 bytes from the operating system's random generator in Z85, 20
// characters. Made once at start-up, when the host settings are built.
Result<std::string> make_invoke_key();

}  // namespace quillmere
