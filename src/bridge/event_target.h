#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace quillmere {

// Which listeners an event is for, or which events a listener wants.
struct EventTarget {
  enum class Kind { kAny, kAnyLabel, kApp, kWindow, kWebview, kWebviewWindow };
  Kind kind = Kind::kAny;
  std::string label;  // for kAnyLabel, kWindow, kWebview and kWebviewWindow

  static EventTarget any() { return {Kind::kAny, {}}; }
  static EventTarget any_label(std::string l) { return {Kind::kAnyLabel, std::move(l)}; }
  static EventTarget window(std::string l) { return {Kind::kWindow, std::move(l)}; }
  static EventTarget webview(std::string l) { return {Kind::kWebview, std::move(l)}; }
  static EventTarget webview_window(std::string l) { return {Kind::kWebviewWindow, std::move(l)}; }

  bool operator==(const EventTarget&) const = default;
};

// Reads {"kind": ..., "label": ...}; the error says what is wrong.
Result<EventTarget> event_target_from_json(const nlohmann::json& value);
nlohmann::json event_target_to_json(const EventTarget& target);

// Whether an event sent to `event_target` reaches a listener registered with `listener`.
bool target_admits(const EventTarget& event_target, const EventTarget& listener);

}  // namespace quillmere
