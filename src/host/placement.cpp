/*
 * Works out a window's inner size and position from its definition. Sizes are scaled to physical
 * pixels, where the frame, margin and work area are measured, capped there and divided by the
 * scale again for the logical result.
 */
#include "host/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <variant>

namespace quillmere {

namespace {

// The margin kept free: none when overflow is not prevented.
std::optional<OverflowMargin> overflow_margin(const std::optional<OverflowRule>& rule) {
  if (!rule) return std::nullopt;
  // A plain true means a default-constructed margin, and false means the same as no rule.
  if (const bool* on = std::get_if<bool>(&*rule)) {
    return *on ? std::optional<OverflowMargin>(OverflowMargin{}) : std::nullopt;
  }
  return std::get<OverflowMargin>(*rule);
}

}  // namespace

// The same condition guards the early return in place_window, so when this is false the monitor
// and frame values do not affect the result.
bool needs_monitor(const WindowDefinition& definition) {
  return definition.center || overflow_margin(definition.prevent_overflow).has_value();
}

Placement place_window(const WindowDefinition& definition, const MonitorArea& monitor,
                       const LogicalSize& frame) {
  Placement placement;
  placement.inner_size = {definition.width, definition.height};
  if (definition.x && definition.y) placement.position = LogicalPoint{*definition.x, *definition.y};
  const std::optional<OverflowMargin> overflow = overflow_margin(definition.prevent_overflow);
  if (!definition.center && !overflow) return placement;

  // Avoids dividing by zero or a negative scale below.
  const double scale = monitor.scale_factor > 0 ? monitor.scale_factor : 1.0;
  const double frame_width = definition.decorations ? frame.width : 0;
  const double frame_height = definition.decorations ? frame.height : 0;
  const OverflowMargin margin = overflow.value_or(OverflowMargin{});
  const auto width = static_cast<std::int64_t>(std::lround(definition.width * scale + frame_width));
  const auto height =
      static_cast<std::int64_t>(std::lround(definition.height * scale + frame_height));
  // Widened to signed 64 bits before subtracting: a margin of 1000 on a width of 800 gives -200,
  // then 0, where unsigned arithmetic would wrap.
  const std::int64_t fit_width =
      std::max<std::int64_t>(0, std::int64_t{monitor.width} - std::int64_t{margin.width});
  const std::int64_t fit_height =
      std::max<std::int64_t>(0, std::int64_t{monitor.height} - std::int64_t{margin.height});
  const std::int64_t outer_width = std::min(width, fit_width);
  const std::int64_t outer_height = std::min(height, fit_height);
  // At scale 1.5 with a 20 by 40 frame, 1200 by 800 needs 1820 by 1240 outside. A 1920 by 1040
  // area without margin caps the height at 1040, leaving an inner height of 1000 / 1.5, about 667.
  placement.inner_size = {std::max(0.0, static_cast<double>(outer_width) - frame_width) / scale,
                          std::max(0.0, static_cast<double>(outer_height) - frame_height) / scale};
  // Replaces any position taken from the definition. The margin limits the size only; centring
  // uses the whole work area, offset by its origin.
  if (definition.center) {
    const std::int64_t x = monitor.x + (std::int64_t{monitor.width} - outer_width) / 2;
    const std::int64_t y = monitor.y + (std::int64_t{monitor.height} - outer_height) / 2;
    placement.position =
        LogicalPoint{static_cast<double>(x) / scale, static_cast<double>(y) / scale};
  }
  return placement;
}

}  // namespace quillmere
