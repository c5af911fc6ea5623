/*
 * Builds the JSON payloads of window and web view events, and picks the name and recipients of
 * drag events. The functions keep no state. A sender of drag events should ask drag_paths_valid
 * before serialising drag_payload, which copies the paths unchecked.
 */
#include "host/event_payloads.h"

#include <algorithm>
#include <cmath>

#include "base/utf8.h"

namespace quillmere {

nlohmann::json finite_or_null(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

nlohmann::json size_payload(std::uint32_t width, std::uint32_t height) {
  // nlohmann::json reads a braced list of pairs that each start with a string as an object, not as
  // an array of arrays.
  return {{"width", width}, {"height", height}};
}

nlohmann::json position_payload(std::int32_t x, std::int32_t y) { return {{"x", x}, {"y", y}}; }

nlohmann::json scale_change_payload(double scale_factor, std::uint32_t width,
                                    std::uint32_t height) {
  return {{"scaleFactor", finite_or_null(scale_factor)}, {"size", size_payload(width, height)}};
}

nlohmann::json theme_payload(ColourScheme theme) {
  return theme == ColourScheme::kDark ? "dark" : "light";
}

nlohmann::json label_payload(std::string_view label) { return {{"label", label}}; }

std::string_view drag_event_name(DragEvent::Kind kind) {
  switch (kind) {
    case DragEvent::Kind::kEnter:
      return kDragEnterEvent;
    case DragEvent::Kind::kOver:
      return kDragOverEvent;
    case DragEvent::Kind::kDrop:
      return kDragDropEvent;
    case DragEvent::Kind::kLeave:
      break;
  }
  return kDragLeaveEvent;
}

bool drag_paths_valid(const DragEvent& event) {
  // By default nlohmann::json throws when it serialises a string that is not UTF-8. An event
  // without paths passes.
  return std::ranges::all_of(event.paths,
                             [](const std::string& path) { return is_valid_utf8(path); });
}

nlohmann::json drag_payload(const DragEvent& event) {
  if (event.kind == DragEvent::Kind::kLeave) return nullptr;
  nlohmann::json position = {{"x", finite_or_null(event.x)}, {"y", finite_or_null(event.y)}};
  if (event.kind == DragEvent::Kind::kOver) return {{"position", std::move(position)}};
  return {{"paths", event.paths}, {"position", std::move(position)}};
}

EventRecipients drag_recipients(std::string_view window_label,
                                const std::vector<std::string>& webview_labels) {
  // Window "main" with the sole web view "main" gives kAnyLabel; adding a web view "side" gives
  // kWindow. An empty list counts as all matching, so it gives kAnyLabel.
  const bool own_label = std::ranges::all_of(
      webview_labels, [&](const std::string& label) { return label == window_label; });
  return {own_label ? EventRecipients::Kind::kAnyLabel : EventRecipients::Kind::kWindow,
          std::string(window_label)};
}

}  // namespace quillmere
