#pragma once

#include <string_view>

namespace quillmere {

// Matches `text` as a whole against a glob pattern, case-sensitively:
//   ?        one character
//   *        any run of characters, '/' and a leading '.' included
//   [set]    one character of the set; "a-z" is an inclusive range
//   [!set]   one character not in the set
// A ']' right after "[" or "[!" belongs to the set, and a '-' first or last in a set is
// literal. A range whose ends are reversed ("[z-a]") matches nothing. A '[' with no closing
// ']' is an ordinary character. There is no escape character.
// Characters are UTF-8 sequences; a byte that does not start a well-formed sequence counts
// as one character of its own.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace quillmere
