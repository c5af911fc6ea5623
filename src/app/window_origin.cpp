#include "app/window_origin.h"

namespace quillmere {

std::string window_origin(const Url& start, bool use_https_scheme) {
  if (start.scheme == "data") return "null";
  if (start.scheme == "http" || start.scheme == "https") {
    if (!start.host || start.host->empty()) return "null";
    std::string origin = start.scheme + "://" + *start.host;
    if (start.port) origin += ":" + std::to_string(*start.port);
    return origin;
  }
  return (use_https_scheme ? "https://" : "http://") + start.scheme + ".localhost";
}

}  // namespace quillmere
