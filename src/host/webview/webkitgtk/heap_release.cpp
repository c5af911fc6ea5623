/*
 * Measures a request's body plus headers, and has malloc_trim() return free heap memory once an
 * input reaches kLargePageInput.
 */
#include "host/webview/webkitgtk/heap_release.h"

#include <malloc.h>

namespace quillmere {

std::size_t input_size(const HttpRequest& request) {
  std::size_t size = request.body.size();
  for (const auto& [name, value] : request.headers) size += name.size() + value.size();
  return size;
}

void release_heap_after(std::size_t input_size) {
  if (input_size >= kLargePageInput) malloc_trim(0);
}

}  // namespace quillmere
