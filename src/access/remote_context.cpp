// Kept apart from the rest of the grant table: only grants with a remote context need the
// URL Pattern matcher.
#include <memory>
#include <utility>

#include "access/grant_table.h"
#include "base/error.h"
#include "base/url_pattern/url_pattern.h"

namespace quillmere {

Result<ExecutionContext> ExecutionContext::remote(std::string_view url_pattern) {
  auto compiled = UrlPattern::parse(url_pattern);
  if (!compiled) return fail(std::move(compiled.error()));
  auto pattern = std::make_shared<const UrlPattern>(std::move(*compiled));
  return ExecutionContext{
      .kind = Kind::kRemote,
      .url_pattern = std::string(url_pattern),
      .matches_url = [pattern = std::move(pattern)](const Url& url) { return pattern->test(url); },
  };
}

}  // namespace quillmere
