#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/url/url.h"

namespace quillmere {

// The dictionary form of a URL pattern, or of a URL to test: any subset of the components,
// and a base URL that fills in the ones left out.
struct UrlPatternInit {
  std::optional<std::string> protocol;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> hostname;
  std::optional<std::string> port;
  std::optional<std::string> pathname;
  std::optional<std::string> search;
  std::optional<std::string> hash;
  std::optional<std::string> base_url;
};

struct UrlPatternOptions {
  bool ignore_case = false;  // for the pathname, search and hash components
};

struct UrlPatternComponentResult {
  std::string input;
  // Group name and value; no value for a group that took no part in the match.
  std::vector<std::pair<std::string, std::optional<std::string>>> groups;
};

enum class UrlPatternComponent {
  kProtocol,
  kUsername,
  kPassword,
  kHostname,
  kPort,
  kPathname,
  kSearch,
  kHash
};

struct UrlPatternResult {
  UrlPatternComponentResult protocol, username, password, hostname, port, pathname, search, hash;
};

// A compiled pattern of the URL Pattern standard (constructor string form, with an optional
// base URL), tested against whole URLs.
class UrlPattern {
 public:
  static Result<UrlPattern> parse(std::string_view pattern, std::string_view base_url = {});
  // As above; an empty `base_url` here is a base URL (and an invalid one).
  static Result<UrlPattern> parse(std::string_view pattern,
                                  std::optional<std::string_view> base_url,
                                  UrlPatternOptions options);
  static Result<UrlPattern> parse(const UrlPatternInit& init, UrlPatternOptions options = {});

  // The component's normalised pattern text ("*" for a component left open).
  const std::string& component_pattern(UrlPatternComponent component) const;

  bool test(const Url& url) const;
  std::optional<UrlPatternResult> exec(const Url& url) const;
  // Inputs that do not form a URL match nothing.
  std::optional<UrlPatternResult> exec(const UrlPatternInit& input) const;
  std::optional<UrlPatternResult> exec(std::string_view input,
                                       std::optional<std::string_view> base_url = {}) const;

  UrlPattern(UrlPattern&&) noexcept;
  UrlPattern& operator=(UrlPattern&&) noexcept;
  ~UrlPattern();

 private:
  struct Compiled;
  explicit UrlPattern(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace quillmere
