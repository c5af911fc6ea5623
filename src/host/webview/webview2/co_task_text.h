// Texts the runtime hands out: allocated with CoTaskMemAlloc, owned by the receiver.
#pragma once

#include <objbase.h>

#include <string>

#include "base/win32/wide_text.h"

namespace quillmere {

// Frees the runtime's text and gives it as UTF-8; empty for none.
inline std::string take_co_task_text(LPWSTR text) {
  if (text == nullptr) return {};
  std::string utf8 = to_utf8(text);
  CoTaskMemFree(text);
  return utf8;
}

}  // namespace quillmere
