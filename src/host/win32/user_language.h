#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// The locale name runtimes take as a language: language and region, such as "en-US".
inline constexpr std::size_t kMaxLanguageNameLength = 32;

// The locale name of a Windows language identifier, neutral names ("en") allowed, at most
// kMaxLanguageNameLength characters; empty for an identifier Windows does not know.
std::string locale_name_of_language(std::uint16_t language_id);

// The user's default user-interface language as a locale name.
std::string user_interface_language();

}  // namespace quillmere
