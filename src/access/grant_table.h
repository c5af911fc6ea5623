#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/url/url.h"

namespace quillmere {

// Tells whether a page URL matches a remote execution context's URL pattern.
using UrlMatcher = std::function<bool(const Url&)>;

// Where a grant applies: pages of the local origin, or remote pages whose URL matches a
// pattern of the URL Pattern standard.
struct ExecutionContext {
  enum class Kind { kLocal, kRemote };
  Kind kind = Kind::kLocal;
  std::string url_pattern;  // kRemote: the pattern as written in the grant
  UrlMatcher matches_url;   // kRemote: the compiled pattern

  static ExecutionContext local() { return {}; }
  // Compiles `url_pattern`; the error text says why it is not a valid pattern.
  static Result<ExecutionContext> remote(std::string_view url_pattern);
};

// One grant of a command key.
struct GrantEntry {
  ExecutionContext context;
  std::vector<std::string> window_labels;   // glob patterns
  std::vector<std::string> webview_labels;  // glob patterns
  std::optional<std::uint64_t> scope_id;    // key into GrantTable::command_scopes
};

// Scope values that are allowed and those that are denied.
struct ResolvedScope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

using GrantMap = std::map<std::string, std::vector<GrantEntry>, std::less<>>;

// The resolved grants of the application definition, by exact command key.
struct GrantTable {
  GrantMap allowed;
  GrantMap denied;
  std::map<std::uint64_t, ResolvedScope> command_scopes;
  std::map<std::string, ResolvedScope, std::less<>> global_scopes;  // by manifest key
  bool has_app_manifest = false;  // the application declares an access manifest of its own
};

// This program's grant table: it declares no capability, so it grants and denies nothing.
GrantTable build_grant_table();

}  // namespace quillmere
