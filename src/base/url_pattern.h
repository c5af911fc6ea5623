#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "base/url.h"

namespace quillmere {

// A compiled pattern of the URL Pattern standard (constructor string form, with an optional
// base URL), tested against whole URLs.
class UrlPattern {
 public:
  static std::expected<UrlPattern, std::string> parse(std::string_view pattern,
                                                      std::string_view base_url = {});
  bool test(const Url& url) const;

  UrlPattern(UrlPattern&&) noexcept;
  UrlPattern& operator=(UrlPattern&&) noexcept;
  ~UrlPattern();

 private:
  struct Compiled;
  explicit UrlPattern(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace quillmere
