/*
 * Keeps what a native window tells its listener in public fields that a test reads afterwards.
 * Named notifications become short strings in one list, in order of arrival. Ordinary sizes and
 * positions go to fields of their own, so tests can compare the whole list exactly without resizes
 * and moves getting in between.
 */
#pragma once

// Records a native window's notifications for the window tests.

#include <string>
#include <utility>
#include <vector>

#include "host/platform.h"

namespace quillmere::testing_win32 {

class RecordingWindowListener : public NativeWindowListener {
 public:
  void on_close_requested() override { events.push_back("close-requested"); }
  void on_destroyed() override { events.push_back("destroyed"); }
  // Minimising leaves last_size as it was, since the size sent with it is not one the window has
  // on screen.
  void on_resized(std::uint32_t width, std::uint32_t height, bool minimized) override {
    if (minimized) {
      events.push_back("minimized");
    } else {
      last_size = {width, height};
    }
  }
  void on_moved(std::int32_t x, std::int32_t y) override { moves.emplace_back(x, y); }
  void on_activation_changed(bool active) override {
    events.push_back(active ? "active" : "inactive");
  }
  void on_focus_received() override { events.push_back("focus-received"); }
  void on_scale_changed(double scale, std::uint32_t width, std::uint32_t height) override {
    // std::to_string writes six decimals, so a scale of 1.5 with 1200 by 900 reads "scale 1.500000
    // 1200x900".
    events.push_back("scale " + std::to_string(scale) + " " + std::to_string(width) + "x" +
                     std::to_string(height));
  }
  void on_system_theme_changed(ColourScheme theme) override {
    events.push_back(theme == ColourScheme::kDark ? "theme dark" : "theme light");
  }

  std::vector<std::string> events;
  std::pair<std::uint32_t, std::uint32_t> last_size{0, 0};
  std::vector<std::pair<std::int32_t, std::int32_t>> moves;  // outer top-left corners
};

}  // namespace quillmere::testing_win32
