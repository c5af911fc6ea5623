#pragma once

// Sizes of a window in physical pixels, from logical sizes and the monitor's scale. Pure.

#include <cstdint>
#include <optional>

namespace quillmere {

inline constexpr std::uint32_t kDefaultDpi = 96;

struct PhysicalSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};

// 96 dots per inch is scale 1.
double scale_from_dpi(std::uint32_t dpi);

// A logical size times the scale, rounded to whole pixels.
PhysicalSize to_physical(double width, double height, double scale);

// The limits of interactive resizing as whole-window sizes (what WM_GETMINMAXINFO wants):
// the client limits in logical pixels times the scale, plus what the frame adds. A limit of
// 0 on one axis leaves that axis free.
struct ClientLimits {
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
};

struct TrackLimits {
  std::optional<PhysicalSize> min;  // each member 0: no limit on that axis
  std::optional<PhysicalSize> max;
  friend bool operator==(const TrackLimits&, const TrackLimits&) = default;
};

TrackLimits track_limits(const ClientLimits& limits, double scale, PhysicalSize frame);

}  // namespace quillmere
