#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_schemes.h"
#include "base/url/url.h"

namespace quillmere {

// The URI schemes that the host serves to every web view besides its own two; a page at
// "<scheme>.localhost" of one of them counts as local. Read by every call, so it has a lock
// of its own.
class AdditionalSchemeTable {
 public:
  void add(std::string scheme);
  bool contains(std::string_view scheme) const;

 private:
  mutable std::mutex lock_;
  std::vector<std::string> schemes_;
};

// Local, or Remote carrying the page URL. A Remote origin borrows the URL from the call it
// was classified from and lives no longer than that call's decision.
class PageOrigin {
 public:
  static PageOrigin local() { return PageOrigin(nullptr); }
  static PageOrigin remote(const Url& page_url) { return PageOrigin(&page_url); }

  bool is_local() const { return url_ == nullptr; }
  const Url& url() const { return *url_; }  // Remote only

 private:
  explicit PageOrigin(const Url* url) : url_(url) {}
  const Url* url_;
};

// Local when the page is at the local origin's host under http or https (any port or path),
// or at "<scheme>.localhost" for a scheme of `additional_schemes`; Remote otherwise.
PageOrigin classify_page_origin(const Url& page_url,
                                const AdditionalSchemeTable& additional_schemes);

}  // namespace quillmere
