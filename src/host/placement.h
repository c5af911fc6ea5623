#pragma once

#include <optional>

#include "host/platform.h"
#include "host/window_plan.h"

namespace quillmere {

struct Placement {
  std::optional<LogicalPoint> position;
  LogicalSize inner_size;
};

// Where a window opens and at which inner size. Only a window that asks to be centred or
// kept inside the screen is fitted to `monitor` (less the margin) and, when centred, placed
// in the middle of its work area; any other window keeps its size and its position (when
// both coordinates are given).
Placement place_window(const WindowPlan& plan, const MonitorArea& monitor,
                       const LogicalSize& frame);

}  // namespace quillmere
