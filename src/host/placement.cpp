#include "host/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillmere {

Placement place_window(const WindowPlan& plan, const MonitorArea& monitor,
                       const LogicalSize& frame) {
  Placement placement;
  placement.inner_size = {plan.width, plan.height};
  if (plan.x && plan.y) placement.position = LogicalPoint{*plan.x, *plan.y};
  if (!plan.center && !plan.prevent_overflow) return placement;

  const double scale = monitor.scale_factor > 0 ? monitor.scale_factor : 1.0;
  const double frame_width = plan.decorations ? frame.width : 0;
  const double frame_height = plan.decorations ? frame.height : 0;
  const PlacementMargin margin = plan.prevent_overflow.value_or(PlacementMargin{});
  const auto width = static_cast<std::int64_t>(std::lround(plan.width * scale + frame_width));
  const auto height = static_cast<std::int64_t>(std::lround(plan.height * scale + frame_height));
  const std::int64_t fit_width =
      std::max<std::int64_t>(0, std::int64_t{monitor.width} - std::int64_t{margin.width});
  const std::int64_t fit_height =
      std::max<std::int64_t>(0, std::int64_t{monitor.height} - std::int64_t{margin.height});
  const std::int64_t outer_width = std::min(width, fit_width);
  const std::int64_t outer_height = std::min(height, fit_height);
  placement.inner_size = {std::max(0.0, static_cast<double>(outer_width) - frame_width) / scale,
                          std::max(0.0, static_cast<double>(outer_height) - frame_height) / scale};
  if (plan.center) {
    const std::int64_t x = monitor.x + (std::int64_t{monitor.width} - outer_width) / 2;
    const std::int64_t y = monitor.y + (std::int64_t{monitor.height} - outer_height) / 2;
    placement.position =
        LogicalPoint{static_cast<double>(x) / scale, static_cast<double>(y) / scale};
  }
  return placement;
}

}  // namespace quillmere
