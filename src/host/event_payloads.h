#pragma once

// The events the host raises for its windows and web views: names, payloads and who
// receives them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/host_events.h"
#include "host/webview/webview.h"

namespace quillmere {

inline constexpr std::string_view kResizeEvent = "shell://resize";
inline constexpr std::string_view kMoveEvent = "shell://move";
inline constexpr std::string_view kCloseRequestedEvent = kEventCloseRequested;
inline constexpr std::string_view kDestroyedEvent = "shell://destroyed";
inline constexpr std::string_view kFocusEvent = "shell://focus";
inline constexpr std::string_view kBlurEvent = "shell://blur";
inline constexpr std::string_view kScaleChangeEvent = "shell://scale-change";
inline constexpr std::string_view kThemeChangedEvent = "shell://theme-changed";
inline constexpr std::string_view kDragEnterEvent = "shell://drag-enter";
inline constexpr std::string_view kDragOverEvent = "shell://drag-over";
inline constexpr std::string_view kDragDropEvent = "shell://drag-drop";
inline constexpr std::string_view kDragLeaveEvent = "shell://drag-leave";
inline constexpr std::string_view kWindowCreatedEvent = "shell://window-created";
inline constexpr std::string_view kWebviewCreatedEvent = "shell://webview-created";

// Which listeners an event reaches.
struct EventRecipients {
  enum class Kind {
    kAll,       // every listener of the event name
    kWindow,    // target "Any", or "Window" / "WebviewWindow" with the label
    kAnyLabel,  // sent to target "AnyLabel" with the label
    kWebview,   // target "Any", or "Webview" / "WebviewWindow" with the label
  };
  Kind kind = Kind::kAll;
  std::string label;
  friend bool operator==(const EventRecipients&, const EventRecipients&) = default;
};

// A number, or null when it is not finite.
nlohmann::json finite_or_null(double value);

nlohmann::json size_payload(std::uint32_t width, std::uint32_t height);
nlohmann::json position_payload(std::int32_t x, std::int32_t y);
nlohmann::json scale_change_payload(double scale_factor, std::uint32_t width, std::uint32_t height);
nlohmann::json theme_payload(ColourScheme theme);
nlohmann::json label_payload(std::string_view label);

std::string_view drag_event_name(DragEvent::Kind kind);
// Enter and drop carry paths that must be valid UTF-8; otherwise the event is not delivered.
bool drag_paths_valid(const DragEvent& event);
// Enter and drop carry paths and position, over only the position, leave nothing (null).
nlohmann::json drag_payload(const DragEvent& event);

// Drag events of a window whose web views all carry the window's own label go to "AnyLabel"
// with that label; those of any other window to the window's listeners.
EventRecipients drag_recipients(std::string_view window_label,
                                const std::vector<std::string>& webview_labels);

}  // namespace quillmere
