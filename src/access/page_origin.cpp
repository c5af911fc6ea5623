#include "access/page_origin.h"

#include <algorithm>

namespace quillmere {
namespace {

constexpr std::string_view kHttps = "https";
constexpr std::string_view kHttp = "http";

}  // namespace

void AdditionalSchemeTable::add(std::string scheme) {
  const std::lock_guard guard(lock_);
  schemes_.push_back(std::move(scheme));
}

bool AdditionalSchemeTable::contains(std::string_view scheme) const {
  const std::lock_guard guard(lock_);
  return std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end();
}

PageOrigin classify_page_origin(const Url& page_url,
                                const AdditionalSchemeTable& additional_schemes) {
  // Where the web view serves the scheme itself (WebKitGTK), local pages are at
  // "shell://localhost"; WebView2 never reports such an address.
  if (page_url.scheme == kLocalScheme && page_url.host == kSchemeHost) {
    return PageOrigin::local();
  }
  // The comparison origin is the local origin written with the page's scheme when that is
  // "https", and with "http" otherwise; it has no port.
  const std::string_view comparison_scheme = page_url.scheme == kHttps ? kHttps : kHttp;
  if (page_url.scheme != comparison_scheme || !page_url.host) {
    return PageOrigin::remote(page_url);
  }
  const std::string& host = *page_url.host;
  // At the local origin's host, whatever the port or path.
  if (page_url.host_type == HostType::kDomain && host == kLocalOriginAsHost) {
    return PageOrigin::local();
  }
  // Under the application base URL, which here is the comparison origin itself.
  if (host == kLocalOriginAsHost && !page_url.port) return PageOrigin::local();
  // At "<scheme>.localhost" for a scheme served to every web view.
  if (host.ends_with(kSchemeHostSuffix) &&
      additional_schemes.contains(
          std::string_view(host).substr(0, host.size() - kSchemeHostSuffix.size()))) {
    return PageOrigin::local();
  }
  return PageOrigin::remote(page_url);
}

}  // namespace quillmere
