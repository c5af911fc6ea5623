#pragma once

#include <string>

namespace quillmere {

struct WindowDefinition;

// The address a window's web view navigates to. A content-bundle path becomes an address
// under the local origin ("shell://localhost/<path>" on Linux, "http://shell.localhost/<path>"
// on Windows, "https://..." there with `useHttpsScheme`).
std::string start_address(const WindowDefinition& definition);

}  // namespace quillmere
