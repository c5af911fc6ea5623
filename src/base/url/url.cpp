/*
 * Converts between the parser's UrlRecord and the public Url, serialises records, and provides
 * parse_url and the origin. The record keeps a hierarchical path as a list of segments while Url
 * holds it as one string, so parse_url turns the base into a record, runs basic_parse and turns
 * the result into a Url. to_url and to_record must carry the same fields, or a base URL would lose
 * them on the way in.
 */
#include "base/url/url.h"

#include "base/url/record.h"

namespace quillmere {
namespace url_detail {

std::string serialize_path(const UrlRecord& url) {
  if (url.opaque_path) return *url.opaque_path;
  std::string out;
  for (const std::string& segment : url.path) {
    out.push_back('/');
    out += segment;
  }
  return out;
}

std::string serialize(const UrlRecord& url, bool exclude_fragment) {
  std::string out = url.scheme + ":";
  if (url.host) {
    out += "//";
    if (url.includes_credentials()) {
      out += url.username;
      // An empty username with a password still gives ":password@", while an empty password drops
      // the ':'.
      if (!url.password.empty()) {
        out.push_back(':');
        out += url.password;
      }
      out.push_back('@');
    }
    out += *url.host;
    if (url.port) {
      out.push_back(':');
      out += std::to_string(*url.port);
    }
  }
  // Without a host, a path starting with an empty segment would read back as an authority.
  if (!url.host && !url.opaque_path && url.path.size() > 1 && url.path[0].empty()) out += "/.";
  out += serialize_path(url);
  if (url.query) {
    out.push_back('?');
    out += *url.query;
  }
  if (!exclude_fragment && url.fragment) {
    out.push_back('#');
    out += *url.fragment;
  }
  return out;
}

Url to_url(const UrlRecord& record) {
  Url url;
  // href and path are computed from the record here, so changing another field of the Url later
  // does not update them.
  url.href = serialize(record);
  url.scheme = record.scheme;
  url.username = record.username;
  url.password = record.password;
  url.host = record.host;
  url.host_type = record.host_type;
  url.port = record.port;
  url.path = serialize_path(record);
  url.has_opaque_path = record.opaque_path.has_value();
  url.query = record.query;
  url.fragment = record.fragment;
  return url;
}

UrlRecord to_record(const Url& url) {
  UrlRecord record;
  record.scheme = url.scheme;
  record.username = url.username;
  record.password = url.password;
  record.host = url.host;
  record.host_type = url.host_type;
  record.port = url.port;
  if (url.has_opaque_path) {
    record.opaque_path = url.path;
  } else {
    // The serialised path is "/" followed by the segments joined with "/".
    std::size_t start = 1;
    // Each '/' after the first ends a segment, and the text after the last one is a segment too,
    // even if empty: "/a/" gives "a" and "", "/" gives one empty segment, and an empty path gives
    // none.
    while (start <= url.path.size() && !url.path.empty()) {
      std::size_t end = url.path.find('/', start);
      if (end == std::string::npos) end = url.path.size();
      record.path.push_back(url.path.substr(start, end - start));
      start = end + 1;
    }
  }
  record.query = url.query;
  record.fragment = url.fragment;
  return record;
}

}  // namespace url_detail

bool Url::is_special() const { return url_detail::is_special_scheme(scheme); }

std::string Url::origin() const {
  if (scheme == "blob") {
    // A blob URL's origin is that of the URL in its path, when that is an HTTP(S) URL.
    auto inner = parse_url(path);
    if (inner && (inner->scheme == "http" || inner->scheme == "https")) return inner->origin();
    return "null";
  }
  if (scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
      scheme == "ftp") {
    std::string out = scheme + "://" + host.value_or("");
    // The parser leaves the port unset when it is the scheme's default, so a port found here
    // belongs in the origin.
    if (port) {
      out.push_back(':');
      out += std::to_string(*port);
    }
    return out;
  }
  return "null";
}

Result<Url> parse_url(std::string_view input, const Url* base) {
  url_detail::UrlRecord record;
  std::optional<url_detail::UrlRecord> base_record;
  // base_record owns the converted base for as long as the parse holds a pointer to it.
  if (base) base_record = url_detail::to_record(*base);
  auto parsed = url_detail::basic_parse(input, base_record ? &*base_record : nullptr, record);
  if (!parsed) return fail(parsed.error());
  return url_detail::to_url(record);
}

}  // namespace quillmere
