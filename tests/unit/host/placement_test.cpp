/*
 * Checks how a window's first size and position are computed from its definition, the work area of
 * a monitor with its scale, and the size of the window frame. Definitions and results are in
 * logical pixels, while the monitor area is physical, so scaled cases convert in both directions.
 * needs_monitor tells beforehand whether the monitor matters for a definition at all.
 */
#include "host/placement.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(Placement, WithoutCentreOrOverflowTheSizeAndPositionStay) {
  WindowDefinition definition;
  definition.width = 1100;
  definition.height = 750;
  // Smaller than the window on purpose: without an overflow rule the size is not reduced to fit.
  const MonitorArea small{0, 0, 800, 600, 1.0};
  Placement placement = place_window(definition, small, {16, 39});
  EXPECT_EQ(placement.inner_size, (LogicalSize{1100, 750}));
  EXPECT_EQ(placement.position, std::nullopt);

  // A position needs both coordinates; x alone is dropped instead of being paired with a default
  // y.
  definition.x = 10;
  EXPECT_EQ(place_window(definition, small, {}).position, std::nullopt) << "x without y";
  definition.y = 20;
  EXPECT_EQ(place_window(definition, small, {}).position, (LogicalPoint{10, 20}));
}

TEST(Placement, CentredInTheWorkArea) {
  WindowDefinition definition;
  definition.width = 800;
  definition.height = 600;
  definition.center = true;
  const MonitorArea monitor{0, 40, 1920, 1040, 1.0};
  // The frame counts towards the centred size, 800 + 16 = 816 by 600 + 39 = 639, but inner_size
  // leaves it out. The work area begins at y = 40, which is added after centring.
  Placement placement = place_window(definition, monitor, {16, 39});
  EXPECT_EQ(placement.inner_size, (LogicalSize{800, 600}));
  // (1920 - 816) / 2 = 552, 40 + (1040 - 639) / 2 = 240 (integer division)
  EXPECT_EQ(placement.position, (LogicalPoint{552, 240}));
}

TEST(Placement, ScaledMonitorConvertsBackToLogicalPixels) {
  WindowDefinition definition;
  definition.width = 1100;
  definition.height = 750;
  definition.center = true;
  definition.decorations = false;
  const MonitorArea monitor{0, 0, 3840, 2160, 1.5};
  // The frame size of 100 by 100 must have no effect, because the window has no decorations. The
  // halves are cut to whole physical pixels before the division by 1.5, so the expected y is 517 /
  // 1.5 and not 517.5 / 1.5.
  Placement placement = place_window(definition, monitor, {100, 100});
  EXPECT_EQ(placement.inner_size, (LogicalSize{1100, 750}));
  // physical 1650 x 1125; (3840 - 1650) / 2 = 1095, (2160 - 1125) / 2 = 517
  EXPECT_EQ(placement.position, (LogicalPoint{1095 / 1.5, 517 / 1.5}));
}

TEST(Placement, PreventOverflowShrinksToTheWorkAreaLessTheMargin) {
  WindowDefinition definition;
  definition.width = 1100;
  definition.height = 750;
  definition.prevent_overflow = OverflowRule{OverflowMargin{100, 50}};
  const MonitorArea monitor{0, 0, 1000, 700, 1.0};
  Placement placement = place_window(definition, monitor, {20, 40});
  // Both margin and frame are taken from the work area: 1000 - 100 - 20 = 880 and 700 - 50 - 40 =
  // 610. Shrinking alone does not set a position.
  EXPECT_EQ(placement.inner_size, (LogicalSize{880, 610}));
  EXPECT_EQ(placement.position, std::nullopt);
}

TEST(Placement, OnlyCentreOrPreventedOverflowAsksForTheMonitor) {
  struct Case {
    bool center;
    std::optional<OverflowRule> overflow;
    bool expected;
  };
  // A rule holding false equals no rule, but a margin of zero is still a rule and needs the
  // monitor.
  const Case cases[] = {
      {false, std::nullopt, false},      {false, OverflowRule{false}, false},
      {false, OverflowRule{true}, true}, {false, OverflowRule{OverflowMargin{0, 0}}, true},
      {true, std::nullopt, true},
  };
  for (const Case& c : cases) {
    WindowDefinition definition;
    definition.center = c.center;
    definition.prevent_overflow = c.overflow;
    EXPECT_EQ(needs_monitor(definition), c.expected);
  }
}

}  // namespace
}  // namespace quillmere
