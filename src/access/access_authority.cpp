/*
 * Decides whether a page may run a command by looking up its command key in the grant table. The
 * free resolve_access checks denials first, then gathers the allowed entries that fit. The member
 * function of the same name runs it on the authority's own table under the State lock. The
 * pointers it returns stay usable after that lock is released, because the table is not changed
 * after construction.
 */
#include "access/access_authority.h"

#include <mutex>

#include "base/glob.h"

namespace quillmere {
namespace {

// Local and remote never cross: a local entry cannot admit a remote page nor the reverse, and a
// remote entry without a matcher admits no page.
bool matches_origin(const GrantEntry& entry, const PageOrigin& origin) {
  if (origin.is_local()) return entry.context.kind == ExecutionContext::Kind::kLocal;
  return entry.context.kind == ExecutionContext::Kind::kRemote && entry.context.matches_url &&
         entry.context.matches_url(origin.url());
}

bool any_label_matches(const std::vector<std::string>& patterns, std::string_view label) {
  for (const std::string& pattern : patterns) {
    if (glob_match(pattern, label)) return true;
  }
  return false;
}

}  // namespace

std::optional<AccessResult> resolve_access(const GrantTable& table, std::string_view command_key,
                                           std::string_view window_label,
                                           std::string_view webview_label,
                                           const PageOrigin& origin) {
  if (const auto denied = table.denied.find(command_key); denied != table.denied.end()) {
    for (const GrantEntry& entry : denied->second) {
      if (matches_origin(entry, origin)) return std::nullopt;
    }
  }
  const auto allowed = table.allowed.find(command_key);
  if (allowed == table.allowed.end()) return std::nullopt;
  AccessResult selected;
  for (const GrantEntry& entry : allowed->second) {
    // One label match is enough, so an entry with window patterns only can still be selected,
    // while an entry with both lists empty never is.
    if (matches_origin(entry, origin) && (any_label_matches(entry.webview_labels, webview_label) ||
                                          any_label_matches(entry.window_labels, window_label))) {
      selected.push_back(&entry);
    }
  }
  if (selected.empty()) return std::nullopt;
  return selected;
}

struct AccessAuthority::State {
  mutable std::mutex lock;
  AccessCatalogue catalogue;
  GrantTable table;
};

AccessAuthority::AccessAuthority(AccessCatalogue catalogue, GrantTable table)
    : state_(std::make_unique<State>()) {
  state_->catalogue = std::move(catalogue);
  state_->table = std::move(table);
}

// Moving hands over the State pointer, so results the source already returned stay valid, but the
// moved-from authority has no State and must not be queried.
AccessAuthority::AccessAuthority(AccessAuthority&&) noexcept = default;
AccessAuthority& AccessAuthority::operator=(AccessAuthority&&) noexcept = default;
AccessAuthority::~AccessAuthority() = default;

std::optional<AccessResult> AccessAuthority::resolve_access(std::string_view command_key,
                                                            std::string_view window_label,
                                                            std::string_view webview_label,
                                                            const PageOrigin& origin) const {
  const std::lock_guard guard(state_->lock);
  return quillmere::resolve_access(state_->table, command_key, window_label, webview_label, origin);
}

bool AccessAuthority::has_app_manifest() const {
  const std::lock_guard guard(state_->lock);
  return state_->table.has_app_manifest;
}

const AccessCatalogue& AccessAuthority::catalogue() const { return state_->catalogue; }

}  // namespace quillmere
