#pragma once

#include <optional>

#include "app/window_definition.h"
#include "host/platform.h"

namespace quillmere {

struct Placement {
  std::optional<LogicalPoint> position;
  LogicalSize inner_size;
};

// Whether the definition asks to be fitted to its monitor (`center` or `preventOverflow`).
bool needs_monitor(const WindowDefinition& definition);

// Where a window opens and at which inner size. Only a window that asks to be centred or
// kept inside the screen is fitted to `monitor` (less the margin) and, when centred, placed
// in the middle of its work area; any other window keeps its size and its position (when
// both coordinates are given).
Placement place_window(const WindowDefinition& definition, const MonitorArea& monitor,
                       const LogicalSize& frame);

}  // namespace quillmere
