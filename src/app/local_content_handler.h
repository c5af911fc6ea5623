#pragma once

#include <string>
#include <string_view>

#include "app/content_lookup.h"
#include "app/security_settings.h"
#include "base/http_message.h"
#include "base/local_schemes.h"

namespace quillmere {

// Answers the requests of one web view for the local origin. It keeps that web view's window
// origin for its whole life and holds nothing a request changes.
class LocalContentHandler {
 public:
  LocalContentHandler(const ContentLookup& lookup, const SecuritySettings& settings,
                      std::string window_origin);

  // Exactly one response per request; the method is not looked at.
  HttpResponse handle(const HttpRequest& request) const;

  const std::string& window_origin() const { return window_origin_; }

 private:
  const ContentLookup& lookup_;
  const SecuritySettings& settings_;
  std::string window_origin_;
};

}  // namespace quillmere
