#pragma once

#include <string>

#include "host/platform_traits.h"

namespace quillmere {

struct WindowDefinition;

// The address a window's web view navigates to. A content-bundle path becomes an address
// under the platform's local origin ("shell://localhost/<path>" on Linux,
// "http://shell.localhost/<path>" on Windows, "https://..." there with `useHttpsScheme`).
std::string start_address(const WindowDefinition& definition, const PlatformTraits& platform);

}  // namespace quillmere
