#include "host/host_events.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

// JSON has no NaN or infinity, so both become null.
nlohmann::json finite_or_null(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

nlohmann::json size_payload(std::uint32_t width, std::uint32_t height) {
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
      // Falls to the return below the switch, which also covers a value outside the enumerators.
      break;
  }
  return kDragLeaveEvent;
}

namespace {

bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

bool drag_paths_valid(const DragEvent& event) {
  return std::ranges::all_of(event.paths, [](const std::string& path) { return valid_utf8(path); });
}

nlohmann::json drag_payload(const DragEvent& event) {
  if (event.kind == DragEvent::Kind::kLeave) return nullptr;
  nlohmann::json position = {{"x", finite_or_null(event.x)}, {"y", finite_or_null(event.y)}};
  if (event.kind == DragEvent::Kind::kOver) return {{"position", std::move(position)}};
  // The paths go in unchecked, and nlohmann's dump throws on invalid UTF-8 by default.
  return {{"paths", event.paths}, {"position", std::move(position)}};
}

EventRecipients drag_recipients(std::string_view window_label,
                                const std::vector<std::string>& webview_labels) {
  // For window "main", web views {"main"} give kAnyLabel and {"main", "side"} give kWindow; an
  // empty list also gives kAnyLabel.
  const bool own_label = std::ranges::all_of(
      webview_labels, [&](const std::string& label) { return label == window_label; });
  return {own_label ? EventRecipients::Kind::kAnyLabel : EventRecipients::Kind::kWindow,
          std::string(window_label)};
}

}  // namespace quillmere
