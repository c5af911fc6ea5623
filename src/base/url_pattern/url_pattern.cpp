/*
 * Compiles URL patterns into eight component matchers and runs them against URLs. The string forms
 * of parse reduce to a UrlPatternInit, and the last parse overload processes it, fills the gaps
 * with "*" and compiles the components, protocol first because the pathname's rules depend on it.
 * The exec overloads likewise reduce their argument to eight strings and pass them to
 * Compiled::exec, which succeeds only if every component matches. Failures in parse return an
 * error text, while input that cannot be processed in exec is simply no match.
 */
#include "base/url_pattern/url_pattern.h"

#include <array>

#include "base/url/record.h"
#include "base/url/text.h"
#include "base/url_pattern/canonicalize.h"
#include "base/url_pattern/component.h"
#include "base/url_pattern/init.h"

namespace quillmere {

using url_pattern_detail::Component;
using url_pattern_detail::PatternOptions;

namespace {

constexpr std::string_view kMissingProtocol =
    "invalid pattern: a relative pattern needs a base URL";

constexpr std::array<std::string_view, 6> kSpecialSchemes = {"ftp",   "file", "http",
                                                             "https", "ws",   "wss"};

// True for a literal such as "[::1]" and for a bracket that follows "{" or "\", as in "{[::1]}".
// The length test comes first because the second character is read.
bool hostname_is_ipv6(std::string_view host) {
  if (host.size() < 2) return false;
  return host[0] == '[' || ((host[0] == '{' || host[0] == '\\') && host[1] == '[');
}

// The eight component values a pattern is matched against.
struct Inputs {
  std::string protocol, username, password, hostname, port, pathname, search, hash;
};

// Parts the URL lacks become empty strings, so a pattern sees no difference between a missing
// query and an empty one.
Inputs inputs_of(const Url& url) {
  return Inputs{url.scheme,
                url.username,
                url.password,
                url.host.value_or(""),
                url.port ? std::to_string(*url.port) : std::string(),
                url.path,
                url.query.value_or(""),
                url.fragment.value_or("")};
}

}  // namespace

struct UrlPattern::Compiled {
  Component protocol, username, password, hostname, port, pathname, search, hash;

  // Matches the components in order and gives up at the first that fails, so a result is either
  // complete or absent. Each row ties a matcher to its input string and to the slot in the local
  // result that it fills.
  std::optional<UrlPatternResult> exec(const Inputs& in) const {
    UrlPatternResult result;
    const std::pair<const Component*, std::pair<const std::string*, UrlPatternComponentResult*>>
        rows[] = {{&protocol, {&in.protocol, &result.protocol}},
                  {&username, {&in.username, &result.username}},
                  {&password, {&in.password, &result.password}},
                  {&hostname, {&in.hostname, &result.hostname}},
                  {&port, {&in.port, &result.port}},
                  {&pathname, {&in.pathname, &result.pathname}},
                  {&search, {&in.search, &result.search}},
                  {&hash, {&in.hash, &result.hash}}};
    for (const auto& [component, io] : rows) {
      auto groups = component->match(*io.first);
      if (!groups) return std::nullopt;
      io.second->input = *io.first;
      io.second->groups = std::move(*groups);
    }
    return result;
  }
};

// The special members are defined here, where Compiled is a complete type; the header only
// declares it, and unique_ptr needs the full type to delete it.
UrlPattern::UrlPattern(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
// Leaves the source with a null compiled_, which the matching methods dereference, so a moved-from
// pattern may only be assigned to or destroyed.
UrlPattern::UrlPattern(UrlPattern&&) noexcept = default;
UrlPattern& UrlPattern::operator=(UrlPattern&&) noexcept = default;
UrlPattern::~UrlPattern() = default;

// Here an empty base means none was given. Passing the options explicitly selects the
// three-parameter overload.
std::expected<UrlPattern, std::string> UrlPattern::parse(std::string_view pattern,
                                                         std::string_view base_url) {
  return parse(pattern, base_url.empty() ? std::nullopt : std::optional(base_url),
               UrlPatternOptions{});
}

std::expected<UrlPattern, std::string> UrlPattern::parse(std::string_view pattern,
                                                         std::optional<std::string_view> base_url,
                                                         UrlPatternOptions options) {
  auto init = url_pattern_detail::parse_constructor_string(url_detail::decode_utf8(pattern));
  if (!init) return std::unexpected(init.error());
  // Without a base, the protocol has to come from the pattern itself, so "/books/:id" alone is
  // refused.
  if (!base_url && !init->protocol) return std::unexpected(std::string(kMissingProtocol));
  // The base is only stored here; process_init deals with it in the overload called next.
  if (base_url) init->base_url = std::string(*base_url);
  return parse(*init, options);
}

std::expected<UrlPattern, std::string> UrlPattern::parse(const UrlPatternInit& input,
                                                         UrlPatternOptions options) {
  namespace d = url_pattern_detail;
  auto processed = d::process_init(input, d::InitType::kPattern);
  if (!processed) return std::unexpected(processed.error());
  UrlPatternInit& init = *processed;
  // Components still unset match anything. After this loop all eight fields hold a value, which
  // the dereferences below depend on.
  for (auto* field : {&init.protocol, &init.username, &init.password, &init.hostname, &init.port,
                      &init.pathname, &init.search, &init.hash}) {
    if (!field->has_value()) *field = "*";
  }
  // A scheme's default port is written as an empty port: protocol "https" with port "443" compiles
  // the port pattern "". A port such as "8443" stays as it is.
  if (d::is_special_scheme_name(*init.protocol) && url_detail::default_port(*init.protocol) &&
      *init.port == std::to_string(*url_detail::default_port(*init.protocol))) {
    init.port = std::string();
  }
  const PatternOptions defaults{};
  // The dot bounds a named group in a hostname, so ":sub.example.com" takes a single label for
  // "sub".
  const PatternOptions hostname_options{".", "", false};
  PatternOptions compile_options{};
  compile_options.ignore_case = options.ignore_case;

  auto compiled = std::make_unique<Compiled>();
  std::string error;
  // Keeps the first error and turns later calls into no-ops, so a run of compile calls needs just
  // one check at its end.
  const auto compile = [&](Component& out, const std::string& pattern, const PatternOptions& opts,
                           const d::EncodingCallback& encode) {
    if (!error.empty()) return;
    auto component = Component::compile(pattern, opts, encode);
    if (component) {
      out = std::move(*component);
    } else {
      error = component.error();
    }
  };
  compile(compiled->protocol, *init.protocol, defaults, d::canonicalize_protocol);
  compile(compiled->username, *init.username, defaults, d::canonicalize_username);
  compile(compiled->password, *init.password, defaults, d::canonicalize_password);
  // A bracketed address needs different canonicalization from a domain name, so the callback is
  // chosen from the pattern text before compiling.
  compile(compiled->hostname, *init.hostname, hostname_options,
          hostname_is_ipv6(*init.hostname) ? d::EncodingCallback(d::canonicalize_ipv6_hostname)
                                           : d::EncodingCallback(d::canonicalize_hostname));
  compile(compiled->port, *init.port, defaults,
          [](std::string v) { return d::canonicalize_port(std::move(v)); });
  // Has to come before the scheme test, which matches against the compiled protocol.
  if (!error.empty()) return std::unexpected(error);
  bool special = false;
  // Tests the compiled pattern rather than its text, so "http{s}?" and "*" count as special
  // because they match at least one of these schemes.
  for (std::string_view scheme : kSpecialSchemes) {
    if (compiled->protocol.match(scheme)) special = true;
  }
  if (special) {
    // With "/" as delimiter and prefix, ":id" stops at the next slash, and in "/:id" the slash
    // belongs to the group, so "/:id?" makes both optional.
    PatternOptions pathname_options{"/", "/", options.ignore_case};
    compile(compiled->pathname, *init.pathname, pathname_options, d::canonicalize_pathname);
  } else {
    // Other schemes, such as "data", get a path without slash-separated segments.
    compile(compiled->pathname, *init.pathname, compile_options, d::canonicalize_opaque_pathname);
  }
  compile(compiled->search, *init.search, compile_options, d::canonicalize_search);
  compile(compiled->hash, *init.hash, compile_options, d::canonicalize_hash);
  if (!error.empty()) return std::unexpected(error);
  return UrlPattern(std::move(compiled));
}

const std::string& UrlPattern::component_pattern(UrlPatternComponent component) const {
  const Compiled& c = *compiled_;
  switch (component) {
    case UrlPatternComponent::kProtocol:
      return c.protocol.pattern_string();
    case UrlPatternComponent::kUsername:
      return c.username.pattern_string();
    case UrlPatternComponent::kPassword:
      return c.password.pattern_string();
    case UrlPatternComponent::kHostname:
      return c.hostname.pattern_string();
    case UrlPatternComponent::kPort:
      return c.port.pattern_string();
    case UrlPatternComponent::kPathname:
      return c.pathname.pattern_string();
    case UrlPatternComponent::kSearch:
      return c.search.pattern_string();
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case UrlPatternComponent::kHash:
      break;
  }
  return c.hash.pattern_string();
}

// Runs the full match, captured groups included, and discards the result.
bool UrlPattern::test(const Url& url) const { return exec(url).has_value(); }

std::optional<UrlPatternResult> UrlPattern::exec(const Url& url) const {
  return compiled_->exec(inputs_of(url));
}

// Processes the input as a URL rather than as a pattern; unlike parse, it puts no "*" in missing
// fields.
std::optional<UrlPatternResult> UrlPattern::exec(const UrlPatternInit& input) const {
  auto processed = url_pattern_detail::process_init(input, url_pattern_detail::InitType::kUrl);
  if (!processed) return std::nullopt;
  const UrlPatternInit& p = *processed;
  // Relies on process_init having set all eight fields for the kUrl type.
  return compiled_->exec(Inputs{*p.protocol, *p.username, *p.password, *p.hostname, *p.port,
                                *p.pathname, *p.search, *p.hash});
}

// An unparsable base means no match, even when the input is an absolute URL that would not need
// it.
std::optional<UrlPatternResult> UrlPattern::exec(std::string_view input,
                                                 std::optional<std::string_view> base_url) const {
  // Declared outside the block because parse_url receives a pointer to it further down.
  std::optional<Url> base;
  if (base_url) {
    auto parsed = parse_url(*base_url);
    if (!parsed) return std::nullopt;
    base = std::move(*parsed);
  }
  auto url = parse_url(input, base ? &*base : nullptr);
  if (!url) return std::nullopt;
  return exec(*url);
}

}  // namespace quillmere
