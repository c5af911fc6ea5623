#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/http_message.h"

namespace quillmere {

// A content security policy: directive names with their sources, in the order written.
using CspDirectives = std::vector<std::pair<std::string, std::vector<std::string>>>;

// As configured: one policy text, or a map from directive name to sources.
using CspSetting = std::variant<std::string, CspDirectives>;

// true: never modify served HTML or its policy; a list: the directives that must not be modified.
using CspModificationSwitch = std::variant<bool, std::vector<std::string>>;

// The response headers that local content may carry in addition, in the order they are sent.
inline constexpr std::array<std::string_view, 13> kExtraHeaderNames{
    "Access-Control-Allow-Credentials",
    "Access-Control-Allow-Headers",
    "Access-Control-Allow-Methods",
    "Access-Control-Expose-Headers",
    "Access-Control-Max-Age",
    "Cross-Origin-Embedder-Policy",
    "Cross-Origin-Opener-Policy",
    "Cross-Origin-Resource-Policy",
    "Permissions-Policy",
    "Service-Worker-Allowed",
    "Timing-Allow-Origin",
    "X-Content-Type-Options",
    "Shell-Custom-Header",
};

// One optional value per name of kExtraHeaderNames.
struct ExtraHeaders {
  std::array<std::optional<std::string>, kExtraHeaderNames.size()> values;

  // Sets the header `name` (exact spelling from the fixed set); false for any other name.
  bool set(std::string_view name, std::string value);
  // The given headers in the fixed order.
  HeaderList list() const;
};

// The security settings of the application definition.
struct SecuritySettings {
  std::optional<CspSetting> csp;
  std::optional<CspSetting> dev_csp;  // used instead in development builds
  CspModificationSwitch dangerous_disable_asset_csp_modification = false;
  ExtraHeaders headers;
  bool freeze_prototype = false;
  std::string pattern = "brownfield";
};

// This program's settings: no policy, nothing forbidden, no extra headers.
SecuritySettings security_settings();

}  // namespace quillmere
