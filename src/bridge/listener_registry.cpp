/*
 * Keeps listener entries in nested maps, web view label first and event name second, and answers
 * which ids a filter admits. Each method holds the one mutex for its whole run, and filters are
 * called under it. The mutex is not recursive, so a filter must not call back into the registry.
 */
#include "bridge/listener_registry.h"

#include <algorithm>

namespace quillmere {

void ListenerRegistry::add(std::string_view webview_label, std::string_view event,
                           EventTarget target, std::uint32_t id) {
  std::lock_guard lock(mutex_);
  auto webview = webviews_.find(webview_label);
  if (webview == webviews_.end())
    webview = webviews_.emplace(std::string(webview_label), ByEvent{}).first;
  auto entries = webview->second.find(event);
  if (entries == webview->second.end()) {
    entries = webview->second.emplace(std::string(event), std::vector<Entry>{}).first;
  }
  // Duplicates are not looked for: the same id added twice is listed twice.
  entries->second.push_back({std::move(target), id});
}

void ListenerRegistry::remove(std::string_view event, std::uint32_t id) {
  std::lock_guard lock(mutex_);
  for (auto& [label, by_event] : webviews_) {
    const auto entries = by_event.find(event);
    if (entries == by_event.end()) continue;
    // The event's list stays in the map even when this empties it, so select still names the web
    // view, with no ids.
    std::erase_if(entries->second, [id](const Entry& entry) { return entry.id == id; });
  }
}

void ListenerRegistry::remove_webview(std::string_view webview_label) {
  std::lock_guard lock(mutex_);
  if (const auto it = webviews_.find(webview_label); it != webviews_.end()) webviews_.erase(it);
}

ListenerRegistry::Selection ListenerRegistry::select(std::string_view event,
                                                     const Filter& admits) const {
  std::lock_guard lock(mutex_);
  Selection selection;
  for (const auto& [label, by_event] : webviews_) {
    const auto entries = by_event.find(event);
    if (entries == by_event.end()) continue;
    // Creates the web view's list before any filter runs, so it appears in the result even if
    // nothing is admitted.
    auto& ids = selection[label];
    for (const Entry& entry : entries->second) {
      if (admits(entry.target)) ids.push_back(entry.id);
    }
  }
  return selection;
}

bool ListenerRegistry::any(std::string_view event, const Filter& admits) const {
  std::lock_guard lock(mutex_);
  for (const auto& [label, by_event] : webviews_) {
    const auto entries = by_event.find(event);
    if (entries == by_event.end()) continue;
    if (std::ranges::any_of(entries->second,
                            [&](const Entry& entry) { return admits(entry.target); })) {
      return true;
    }
  }
  return false;
}

}  // namespace quillmere
