// Reads the vtable slot a pointer to a virtual member function designates.
//
// Under the Itanium C++ ABI (MinGW's g++) such a pointer is two words: 1 + the byte offset of
// the slot, then a `this` adjustment. COM interfaces use single inheritance, so the
// adjustment is 0. Used to check our COM declarations against the published slot numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace quillmere {

template <typename MemberFunction>
std::optional<std::size_t> vtable_slot(MemberFunction member) {
  static_assert(sizeof(MemberFunction) == 2 * sizeof(std::uintptr_t),
                "a pointer to member function of the Itanium C++ ABI is two words");
  std::uintptr_t words[2];
  std::memcpy(words, &member, sizeof words);
  const bool is_virtual = (words[0] & 1U) == 1U;
  if (!is_virtual || words[1] != 0) return std::nullopt;
  return (words[0] - 1U) / sizeof(void*);
}

}  // namespace quillmere
