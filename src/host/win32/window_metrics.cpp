/*
 * Converts logical sizes to physical pixels and client limits to whole-window limits. track_limits
 * handles each axis separately: the size is scaled and rounded first, then the frame, already in
 * physical pixels, is added.
 */
#include "host/win32/window_metrics.h"

#include <cmath>

namespace quillmere {

namespace {

// Halves round away from zero: 101 at scale 1.5 is 151.5 and gives 152.
std::int32_t scaled(double logical, double scale) {
  return static_cast<std::int32_t>(std::lround(logical * scale));
}

// One axis of a limit: 0 (or nothing) is no limit, otherwise the client size plus the frame.
std::int32_t axis_limit(const std::optional<double>& logical, double scale, std::int32_t frame) {
  if (!logical || *logical <= 0) return 0;
  return scaled(*logical, scale) + frame;
}

std::optional<PhysicalSize> limit(const std::optional<double>& width,
                                  const std::optional<double>& height, double scale,
                                  PhysicalSize frame) {
  // A minimum width of 400 at scale 1.5 with a frame 16 wide gives 616; a missing height stays 0.
  const PhysicalSize size{axis_limit(width, scale, frame.width),
                          axis_limit(height, scale, frame.height)};
  if (size.width == 0 && size.height == 0) return std::nullopt;
  return size;
}

}  // namespace

double scale_from_dpi(std::uint32_t dpi) {
  // A dpi of 0 counts as scale 1.
  return dpi == 0 ? 1.0 : static_cast<double>(dpi) / kDefaultDpi;
}

PhysicalSize to_physical(double width, double height, double scale) {
  return {scaled(width, scale), scaled(height, scale)};
}

TrackLimits track_limits(const ClientLimits& limits, double scale, PhysicalSize frame) {
  return {limit(limits.min_width, limits.min_height, scale, frame),
          limit(limits.max_width, limits.max_height, scale, frame)};
}

}  // namespace quillmere
