#pragma once

namespace quillmere {

// Light or dark: a window's theme, the system's, and what a web view's pages see as
// prefers-color-scheme.
enum class ColourScheme { kLight, kDark };

}  // namespace quillmere
