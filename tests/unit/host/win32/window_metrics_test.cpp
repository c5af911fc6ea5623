/*
 * Checks the arithmetic between logical and physical sizes, with plain numbers and no window.
 */
#include "host/win32/window_metrics.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The scale is the DPI over 96, so 120 gives 1.25. A DPI of 0 falls back to 1.0.
TEST(WindowMetrics, ScaleFromDpi) {
  const struct {
    std::uint32_t dpi;
    double scale;
  } cases[] = {{96, 1.0}, {120, 1.25}, {144, 1.5}, {192, 2.0}, {0, 1.0}};
  for (const auto& test : cases) EXPECT_DOUBLE_EQ(scale_from_dpi(test.dpi), test.scale) << test.dpi;
}

// Halves round up: 750 times 1.25 is 937.5 and becomes 938.
TEST(WindowMetrics, ClientSizeIsLogicalTimesScale) {
  const struct {
    double scale;
    PhysicalSize expected;
  } cases[] = {{1.0, {1100, 750}}, {1.25, {1375, 938}}, {1.5, {1650, 1125}}, {2.0, {2200, 1500}}};
  for (const auto& test : cases) {
    EXPECT_EQ(to_physical(1100, 750, test.scale), test.expected) << test.scale;
  }
}

// The client limit is scaled and the unscaled frame is added: 360 times 1.5 is 540, plus 16 is
// 556. An axis without a limit stays 0 and gets no frame, as in {216, 0}; if neither axis has one,
// the whole limit is absent.
TEST(WindowMetrics, TrackLimitsAddTheFrameToTheScaledClientLimits) {
  const PhysicalSize frame{16, 39};
  const struct {
    const char* name;
    ClientLimits limits;
    double scale;
    TrackLimits expected;
  } cases[] = {
      {"main window at 100 %", {.min_width = 360, .min_height = 400}, 1.0, {{{376, 439}}, {}}},
      {"main window at 150 %", {.min_width = 360, .min_height = 400}, 1.5, {{{556, 639}}, {}}},
      {"no limits", {}, 1.0, {}},
      {"width only: height stays free", {.min_width = 200}, 1.0, {{{216, 0}}, {}}},
      {"a zero limit is none", {.min_width = 0, .min_height = 0}, 1.0, {}},
      {"maximum", {.max_width = 800, .max_height = 600}, 2.0, {{}, {{1616, 1239}}}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(track_limits(test.limits, test.scale, frame), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace quillmere
