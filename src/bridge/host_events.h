#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "bridge/event_target.h"
#include "bridge/listener_registry.h"
#include "bridge/webview_scripts.h"

namespace quillmere {

// The event whose window-bound listeners hold a window's close back.
inline constexpr std::string_view kEventCloseRequested = "shell://close-requested";

// Page names of the listener table and the delivery function.
inline constexpr std::string_view kListenersObjectName =
    "__internal_unstable_listeners_object_id__";
inline constexpr std::string_view kListenersFunctionName =
    "__internal_unstable_listeners_function_id__";

// The host side of events: the run-wide event id counter, the listener registry, and the
// scripts that register listeners in pages and deliver events to them.
class HostEvents {
 public:
  explicit HostEvents(WebviewScripts& webviews) : webviews_(webviews) {}

  // Registers a listener of the page in `webview_label` and returns its event id. The id is
  // used up even when the page script cannot be started (then the error is returned).
  Result<std::uint32_t> listen(std::string_view webview_label, std::string_view event,
                               const EventTarget& target, std::uint32_t handler);
  void unlisten(std::string_view event, std::uint32_t id);

  // Raises `event` for every listener (`emit`), or for the listeners `target` admits
  // (`emit_to`; the kind "Any" reaches every listener). Fails for an invalid event name or a
  // payload that cannot be serialised; nothing is delivered then.
  Result<void> emit(std::string_view event, const nlohmann::json& payload);
  Result<void> emit_to(const EventTarget& target, std::string_view event,
                       const nlohmann::json& payload);
  // A window event for the listeners of the window: target "Any", or "Window" or
  // "WebviewWindow" with its label.
  Result<void> emit_to_window(std::string_view window_label, std::string_view event,
                              const nlohmann::json& payload);
  // A drag event raised for a web view itself: target "Any", or "Webview" or
  // "WebviewWindow" with its label.
  Result<void> emit_to_webview(std::string_view webview_label, std::string_view event,
                               const nlohmann::json& payload);

  // Whether a page holds the window's close request back: a listener of
  // "shell://close-requested" with target "Window" or "WebviewWindow" and the window's label.
  bool holds_close(std::string_view window_label) const;

  // Drops the registry entries of a web view that has closed.
  void webview_closed(std::string_view webview_label);

  const ListenerRegistry& registry() const { return registry_; }

 private:
  Result<void> deliver(std::string_view event, const nlohmann::json& payload,
                       const ListenerRegistry::Filter& admits);

  WebviewScripts& webviews_;
  ListenerRegistry registry_;
  std::atomic<std::uint32_t> next_event_id_{0};
};

// The script that enters a listener into the page's listener table.
std::string listen_script(std::string_view event, std::string_view target_json,
                          std::uint32_t handler, std::uint32_t id);
// The script that delivers one event to the listeners `ids` of a page.
std::string emit_script(std::string_view event, std::string_view payload_json,
                        const std::vector<std::uint32_t>& ids);

// The message for an event name that is not valid, as `emit` and `emit_to` give it.
std::string invalid_event_name_message(std::string_view name);

}  // namespace quillmere
