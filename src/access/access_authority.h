#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "access/access_catalogue.h"
#include "access/command_group.h"
#include "access/grant_table.h"
#include "access/page_origin.h"

namespace quillmere {

// Resolves access against `table` (no locking): denied entries that match the origin win
// whatever the labels; then the allowed entries that match the origin and the window or web
// view label. Absent when the call is not allowed; else non-empty, pointing into `table`.
std::optional<AccessResult> resolve_access(const GrantTable& table, std::string_view command_key,
                                           std::string_view window_label,
                                           std::string_view webview_label,
                                           const PageOrigin& origin);

// Keeps the access catalogue and the grant table for the life of the program and answers
// lookups under a lock of its own. Nothing changes the data after construction.
class AccessAuthority {
 public:
  AccessAuthority(AccessCatalogue catalogue, GrantTable table);
  AccessAuthority(AccessAuthority&&) noexcept;
  AccessAuthority& operator=(AccessAuthority&&) noexcept;
  ~AccessAuthority();

  // The entries point into this authority's table, which lives as long as the authority.
  std::optional<AccessResult> resolve_access(std::string_view command_key,
                                             std::string_view window_label,
                                             std::string_view webview_label,
                                             const PageOrigin& origin) const;
  bool has_app_manifest() const;
  // Kept for the tests: they check that a moved authority still holds the whole catalogue.
  const AccessCatalogue& catalogue() const;

 private:
  struct State;
  std::unique_ptr<State> state_;  // behind a pointer so the authority can move with its lock
};

}  // namespace quillmere
