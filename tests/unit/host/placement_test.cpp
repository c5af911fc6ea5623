#include "host/placement.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(Placement, WithoutCentreOrOverflowTheSizeAndPositionStay) {
  WindowPlan plan;
  plan.width = 1100;
  plan.height = 750;
  const MonitorArea small{0, 0, 800, 600, 1.0};
  Placement placement = place_window(plan, small, {16, 39});
  EXPECT_EQ(placement.inner_size, (LogicalSize{1100, 750}));
  EXPECT_EQ(placement.position, std::nullopt);

  plan.x = 10;
  EXPECT_EQ(place_window(plan, small, {}).position, std::nullopt) << "x without y";
  plan.y = 20;
  EXPECT_EQ(place_window(plan, small, {}).position, (LogicalPoint{10, 20}));
}

TEST(Placement, CentredInTheWorkArea) {
  WindowPlan plan;
  plan.width = 800;
  plan.height = 600;
  plan.center = true;
  const MonitorArea monitor{0, 40, 1920, 1040, 1.0};
  Placement placement = place_window(plan, monitor, {16, 39});
  EXPECT_EQ(placement.inner_size, (LogicalSize{800, 600}));
  // (1920 - 816) / 2 = 552, 40 + (1040 - 639) / 2 = 240 (integer division)
  EXPECT_EQ(placement.position, (LogicalPoint{552, 240}));
}

TEST(Placement, ScaledMonitorConvertsBackToLogicalPixels) {
  WindowPlan plan;
  plan.width = 1100;
  plan.height = 750;
  plan.center = true;
  plan.decorations = false;
  const MonitorArea monitor{0, 0, 3840, 2160, 1.5};
  Placement placement = place_window(plan, monitor, {100, 100});
  EXPECT_EQ(placement.inner_size, (LogicalSize{1100, 750}));
  // physical 1650 x 1125; (3840 - 1650) / 2 = 1095, (2160 - 1125) / 2 = 517
  EXPECT_EQ(placement.position, (LogicalPoint{1095 / 1.5, 517 / 1.5}));
}

TEST(Placement, PreventOverflowShrinksToTheWorkAreaLessTheMargin) {
  WindowPlan plan;
  plan.width = 1100;
  plan.height = 750;
  plan.prevent_overflow = PlacementMargin{100, 50};
  const MonitorArea monitor{0, 0, 1000, 700, 1.0};
  Placement placement = place_window(plan, monitor, {20, 40});
  EXPECT_EQ(placement.inner_size, (LogicalSize{880, 610}));
  EXPECT_EQ(placement.position, std::nullopt);
}

}  // namespace
}  // namespace quillmere
