/*
 * Checks how native sizes, positions, themes and drags become event payloads, and which recipients
 * a drag gets. Many expectations are the exact dumped JSON, so key order and the form of numbers
 * are fixed too. The last test does the same for the markup of the missing runtime dialog. No test
 * shares state with another.
 */
#include "host/event_payloads.h"

#include <limits>

#include <gtest/gtest.h>

#include "host/missing_runtime_dialog.h"

namespace quillmere {
namespace {

using nlohmann::json;

TEST(HostEventPayloads, SizesPositionsThemeLabel) {
  // The arguments are width, then height; the dump has height first because nlohmann::json sorts
  // object keys.
  EXPECT_EQ(size_payload(1100, 750).dump(), R"({"height":750,"width":1100})");
  EXPECT_EQ(position_payload(-8, 30).dump(), R"({"x":-8,"y":30})");
  EXPECT_EQ(theme_payload(ColourScheme::kDark), json("dark"));
  EXPECT_EQ(theme_payload(ColourScheme::kLight), json("light"));
  EXPECT_EQ(label_payload("main").dump(), R"({"label":"main"})");
}

TEST(HostEventPayloads, NonFiniteNumbersAreNull) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(scale_change_payload(1.5, 1650, 1125).dump(),
            R"({"scaleFactor":1.5,"size":{"height":1125,"width":1650}})");
  // JSON has no NaN or infinity. is_null() looks at the stored value, not only at how it is
  // printed.
  EXPECT_TRUE(scale_change_payload(nan, 1, 2)["scaleFactor"].is_null());
  DragEvent over{DragEvent::Kind::kOver, {}, inf, 4.5};
  EXPECT_EQ(drag_payload(over).dump(), R"({"position":{"x":null,"y":4.5}})");
}

TEST(HostEventPayloads, DragShapes) {
  DragEvent enter{DragEvent::Kind::kEnter, {"/tmp/a b.txt", "/tmp/c"}, 10.25, 20};
  EXPECT_EQ(drag_event_name(enter.kind), "shell://drag-enter");
  EXPECT_EQ(drag_payload(enter).dump(),
            R"({"paths":["/tmp/a b.txt","/tmp/c"],"position":{"x":10.25,"y":20.0}})");
  // The path given here must not reach the page: an over event carries only the position.
  DragEvent over{DragEvent::Kind::kOver, {"/ignored"}, 1, 2};
  EXPECT_EQ(drag_event_name(over.kind), "shell://drag-over");
  EXPECT_FALSE(drag_payload(over).contains("paths"));
  DragEvent drop{DragEvent::Kind::kDrop, {"/tmp/x"}, 3, 4};
  EXPECT_EQ(drag_event_name(drop.kind), "shell://drag-drop");
  EXPECT_EQ(drag_payload(drop)["paths"], json::array({"/tmp/x"}));
  DragEvent leave{DragEvent::Kind::kLeave, {}, 0, 0};
  EXPECT_EQ(drag_event_name(leave.kind), "shell://drag-leave");
  EXPECT_TRUE(drag_payload(leave).is_null());
}

TEST(HostEventPayloads, InvalidUtf8PathsAreNotDelivered) {
  // Valid UTF-8 outside ASCII passes; the two bytes c3 a9 are one letter.
  EXPECT_TRUE(drag_paths_valid({DragEvent::Kind::kDrop, {"/tmp/\xc3\xa9t\xc3\xa9"}, 0, 0}));
  // The byte ff occurs nowhere in UTF-8.
  EXPECT_FALSE(drag_paths_valid({DragEvent::Kind::kDrop, {"/tmp/\xff"}, 0, 0}));
  // One bad path refuses the whole drag, even beside a good one. Here c3 lacks the byte that
  // should follow it.
  EXPECT_FALSE(drag_paths_valid({DragEvent::Kind::kEnter, {"ok", "/tmp/\xc3"}, 0, 0}));
  // These three bytes would encode the surrogate U+D800, which UTF-8 does not allow.
  EXPECT_FALSE(drag_paths_valid({DragEvent::Kind::kEnter, {"/\xed\xa0\x80"}, 0, 0}));
}

TEST(HostEventRecipients, DragsGoToAnyLabelWhenWebviewsShareTheWindowLabel) {
  EXPECT_EQ(drag_recipients("main", {"main"}),
            (EventRecipients{EventRecipients::Kind::kAnyLabel, "main"}));
  // A second web view with another label narrows the recipients to the window itself.
  EXPECT_EQ(drag_recipients("main", {"main", "side"}),
            (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
}

TEST(MissingRuntimeDialogText, ThreeParagraphsWithTheLink) {
  EXPECT_EQ(kMissingRuntimeDialog.title, "Error");
  EXPECT_EQ(missing_runtime_content_markup(kMissingRuntimeDialog),
            "Could not find the WebView2 Runtime.\n\n"
            "Make sure it is installed or download it from "
            "<a href=\"https://developer.microsoft.com/en-us/microsoft-edge/webview2/\">"
            "https://developer.microsoft.com/en-us/microsoft-edge/webview2/</a>\n\n"
            "You may have it installed on another user account, but it is not available for "
            "this one.");
}

}  // namespace
}  // namespace quillmere
