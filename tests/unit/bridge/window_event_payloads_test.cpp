/*
 * Pins the exact compact JSON of the window event payloads, including member order, numbers JSON
 * cannot hold and paths that are not UTF-8.
 */
#include "bridge/window_event_payloads.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/json.h"

namespace quillmere {
namespace {

TEST(WindowEventPayloads, WriteTheirMembers) {
  // Members come out sorted by name, so height precedes width although the width is passed first.
  EXPECT_EQ(to_compact_json(resize_payload(1100, 750)), R"({"height":750,"width":1100})");
  EXPECT_EQ(to_compact_json(move_payload(-8, 20)), R"({"x":-8,"y":20})");
  EXPECT_EQ(to_compact_json(scale_change_payload(1.5, 10, 20)),
            R"({"scaleFactor":1.5,"size":{"height":20,"width":10}})");
  EXPECT_EQ(to_compact_json(theme_payload(true)), R"("dark")");
  EXPECT_EQ(to_compact_json(theme_payload(false)), R"("light")");
}

TEST(WindowEventPayloads, DragPositionsAndPaths) {
  const std::string paths[] = {"C:\\a b.txt", "/tmp/\xC3\xA9"};
  EXPECT_EQ(to_compact_json(*drag_payload(paths, 1.25, 2)),
            R"({"paths":["C:\\a b.txt","/tmp/é"],"position":{"x":1.25,"y":2.0}})");
  // JSON has no infinity or NaN, so both are written as null; whole positions keep their ".0"
  // because they are doubles.
  const auto over = drag_over_payload(std::numeric_limits<double>::infinity(), 3);
  EXPECT_FALSE(over.contains("paths"));
  EXPECT_EQ(to_compact_json(over), R"({"position":{"x":null,"y":3.0}})");
  EXPECT_EQ(to_compact_json(scale_change_payload(std::nan(""), 1, 1)),
            R"({"scaleFactor":null,"size":{"height":1,"width":1}})");
  // The byte FF never occurs in UTF-8, and one such path fails the whole list.
  const std::string bad[] = {"ok", "bad\xFF"};
  EXPECT_EQ(drag_payload(bad, 0, 0).error(), "path contains invalid UTF-8 characters");
}

}  // namespace
}  // namespace quillmere
