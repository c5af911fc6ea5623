/*
 * Rebuilds a path segment by segment into its bundle key: "a\.\b//c/" becomes "/a/b/c".
 */
#include "app/content_key.h"

namespace quillmere {

std::string content_key(std::string_view path) {
  std::string key = "/";
  key.reserve(path.size() + 2);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (!segment.empty() && segment != ".") {
      key += segment;
      key += '/';
    }
    start = end + 1;
  }
  // Each kept segment brought a "/" after it, so the last one is surplus.
  if (key.size() > 1) key.pop_back();
  return key;
}

}  // namespace quillmere
