/*
 * Holds request bodies per web view until they are collected by id. put hands out the id and take
 * gives the body up once, both under one lock. Ids are counted separately for each web view, so an
 * id means something only together with its label.
 */
#include "bridge/pending_body_store.h"

namespace quillmere {

std::uint32_t PendingBodyStore::put(std::string_view webview_label, PendingBody body) {
  std::lock_guard lock(mutex_);
  auto it = webviews_.find(webview_label);
  if (it == webviews_.end()) it = webviews_.emplace(std::string(webview_label), Bodies{}).first;
  Bodies& bodies = it->second;
  while (bodies.by_id.contains(bodies.next_id)) ++bodies.next_id;
  // The loop above has passed ids whose bodies still wait, so emplace cannot meet an existing one.
  const std::uint32_t id = bodies.next_id++;
  bodies.by_id.emplace(id, std::move(body));
  return id;
}

std::optional<PendingBody> PendingBodyStore::take(std::string_view webview_label,
                                                  std::uint32_t id) {
  std::lock_guard lock(mutex_);
  const auto it = webviews_.find(webview_label);
  if (it == webviews_.end()) return std::nullopt;
  const auto body = it->second.by_id.find(id);
  if (body == it->second.by_id.end()) return std::nullopt;
  // Moved out before the erase destroys the stored body; a second take finds nothing.
  std::optional<PendingBody> out(std::move(body->second));
  it->second.by_id.erase(body);
  return out;
}

std::size_t PendingBodyStore::size(std::string_view webview_label) const {
  std::lock_guard lock(mutex_);
  const auto it = webviews_.find(webview_label);
  return it == webviews_.end() ? 0 : it->second.by_id.size();
}

}  // namespace quillmere
