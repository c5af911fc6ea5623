#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The key under which a path is stored in the content bundle: rooted at "/", with "/" and "\"
// both separating segments, empty and "." segments dropped, ".." kept as it is, and no
// trailing "/" (except for the key "/" itself). The build's embedder applies the same rule.
std::string content_key(std::string_view path);

}  // namespace quillmere
