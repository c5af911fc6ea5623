#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/event_target.h"

namespace quillmere {

// The host's record of page listeners: per web view label, per event name, the entries
// (target, event id). One lock guards every registration, removal and lookup.
class ListenerRegistry {
 public:
  struct Entry {
    EventTarget target;
    std::uint32_t id = 0;
  };
  using Filter = std::function<bool(const EventTarget& listener)>;
  // Per web view that has entries for the event: the ids the filter admits (possibly none).
  using Selection = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

  void add(std::string_view webview_label, std::string_view event, EventTarget target,
           std::uint32_t id);
  // Removes every entry with `id` under `event`, in every web view.
  void remove(std::string_view event, std::uint32_t id);
  // Removes every entry of the web view.
  void remove_webview(std::string_view webview_label);
  Selection select(std::string_view event, const Filter& admits) const;
  // Whether any web view has an entry for `event` that the filter admits.
  bool any(std::string_view event, const Filter& admits) const;

 private:
  using ByEvent = std::map<std::string, std::vector<Entry>, std::less<>>;
  mutable std::mutex mutex_;
  std::map<std::string, ByEvent, std::less<>> webviews_;
};

}  // namespace quillmere
