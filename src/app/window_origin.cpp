/*
 * Derives a window's origin text from the scheme, host and port of its start address.
 */
#include "app/window_origin.h"

#include "base/local_schemes.h"

namespace quillmere {

std::string window_origin(const Url& start, bool use_https_scheme) {
  if (start.scheme == "data") return "null";
  if (start.scheme == "http" || start.scheme == "https") {
    if (!start.host || start.host->empty()) return "null";
    std::string origin = start.scheme;
    origin += "://";
    origin += *start.host;
    if (start.port) {
      origin += ':';
      origin += std::to_string(*start.port);
    }
    return origin;
  }
  std::string origin = use_https_scheme ? "https://" : "http://";
  origin += start.scheme;
  origin += kSchemeHostSuffix;
  return origin;
}

}  // namespace quillmere
