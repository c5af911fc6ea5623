#include "host/bridge_adapter.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "bridge/bridge_scripts.h"
#include "fakes/recording_platform.h"
#include "fakes/recording_webview.h"
#include "host/host.h"

namespace quillmere {
namespace {

using testing::RecordingPlatform;
using testing::RecordingWebviewRuntime;

// The host with the real bridge events behind it; listeners go straight into the bridge's
// registry through HostEvents::listen, and what reaches the page is the recorded script.
class BridgeAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("qm_adapter_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    platform_.data_folder = root_;
    adapter_.connect({"0123456789abcdefghij", false, &events_, nullptr, nullptr, {}});
    WindowDefinition definition;
    definition.url = classify_address("https://app.quillmere.org/?desktop=1");
    context_.windows = {definition};
    context_.bridge = &adapter_;
    context_.report_fatal = [](std::string_view) {};
    host_ = std::make_unique<Host>(context_, platform_, runtime_);
    host_->run();
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::uint32_t listen(std::string_view event, EventTarget target) {
    auto id = events_.listen("main", event, target, 42);
    EXPECT_TRUE(id.has_value());
    return id.value_or(0);
  }
  // Scripts evaluated in the main web view since the last call.
  std::vector<std::string> new_scripts() {
    auto& scripts = runtime_.created.at(0).view->scripts;
    std::vector<std::string> fresh(scripts.begin() + static_cast<long>(seen_), scripts.end());
    seen_ = scripts.size();
    return fresh;
  }
  testing::RecordingNativeWindow& window() { return *platform_.windows.at(0); }
  WebviewListener& webview() { return *runtime_.created.at(0).listener; }

  std::filesystem::path root_;
  RecordingPlatform platform_;
  RecordingWebviewRuntime runtime_{platform_.log};
  BridgeAdapter adapter_;
  HostEvents events_{adapter_};
  HostContext context_;
  std::unique_ptr<Host> host_;
  std::size_t seen_ = 0;
};

TEST_F(BridgeAdapterTest, BridgeScriptsAreRegisteredInOrder) {
  BridgeScriptValues values{"0123456789abcdefghij", std::string(kThisOsName), "main", "main"};
  EXPECT_EQ(runtime_.created.at(0).options.scripts, bridge_scripts(values));
  EXPECT_EQ(adapter_.webview_labels(), (std::vector<std::string>{"main"}));
}

TEST_F(BridgeAdapterTest, WindowEventsReachTheWindowsListeners) {
  struct Case {
    std::string_view event;
    std::function<void(NativeWindowListener&)> raise;
    std::string payload;
  };
  const Case cases[] = {
      {kEventResize, [](NativeWindowListener& w) { w.on_resized(1650, 1125, false); },
       R"({"height":1125,"width":1650})"},
      {kEventMove, [](NativeWindowListener& w) { w.on_moved(-3, 40); }, R"({"x":-3,"y":40})"},
      {kEventFocus, [](NativeWindowListener& w) { w.on_activation_changed(true); }, "null"},
      {kEventBlur, [](NativeWindowListener& w) { w.on_activation_changed(false); }, "null"},
      {kEventScaleChange, [](NativeWindowListener& w) { w.on_scale_changed(2, 2200, 1500); },
       R"({"scaleFactor":2.0,"size":{"height":1500,"width":2200}})"},
      {kEventThemeChanged,
       [](NativeWindowListener& w) { w.on_system_theme_changed(ColourScheme::kDark); },
       R"("dark")"},
  };
  for (const Case& c : cases) {
    const std::uint32_t window_id = listen(c.event, EventTarget::window("main"));
    const std::uint32_t any_id = listen(c.event, EventTarget::any());
    listen(c.event, EventTarget::any_label("main"));  // a window event is not for AnyLabel
    listen(c.event, EventTarget::window("other"));
    new_scripts();
    c.raise(window().listener);
    const std::vector<std::string> scripts = new_scripts();
    ASSERT_FALSE(scripts.empty()) << c.event;
    EXPECT_EQ(scripts.back(), emit_script(c.event, c.payload, {window_id, any_id})) << c.event;
  }
}

TEST_F(BridgeAdapterTest, DragEventsGoToTheWindowsLabel) {
  const std::uint32_t any_label = listen(kEventDragDrop, EventTarget::any_label("main"));
  const std::uint32_t for_webview = listen(kEventDragDrop, EventTarget::webview("main"));
  listen(kEventDragDrop, EventTarget::webview("other"));
  const std::uint32_t leave = listen(kEventDragLeave, EventTarget::window("main"));
  const std::uint32_t over = listen(kEventDragOver, EventTarget::any());
  const std::uint32_t enter = listen(kEventDragEnter, EventTarget::webview_window("main"));
  new_scripts();
  webview().on_drag({DragEvent::Kind::kEnter, {"/tmp/a.txt"}, 1.5, 2});
  webview().on_drag({DragEvent::Kind::kOver, {}, 3, 4});
  webview().on_drag({DragEvent::Kind::kDrop, {"/tmp/a.txt"}, 5, 6});
  webview().on_drag({DragEvent::Kind::kLeave, {}, 0, 0});
  EXPECT_EQ(
      new_scripts(),
      (std::vector<std::string>{
          emit_script(kEventDragEnter, R"({"paths":["/tmp/a.txt"],"position":{"x":1.5,"y":2.0}})",
                      {enter}),
          emit_script(kEventDragOver, R"({"position":{"x":3.0,"y":4.0}})", {over}),
          emit_script(kEventDragDrop, R"({"paths":["/tmp/a.txt"],"position":{"x":5.0,"y":6.0}})",
                      {any_label, for_webview}),
          emit_script(kEventDragLeave, "null", {leave}),
      }));
}

TEST_F(BridgeAdapterTest, AnyListenerDoesNotHoldTheCloseBack) {
  const std::uint32_t id = listen(kEventCloseRequested, EventTarget::any());
  new_scripts();
  window().listener.on_close_requested();
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{emit_script(kEventCloseRequested, "null", {id})}));
  platform_.drain();
  EXPECT_FALSE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, 0);
  EXPECT_FALSE(events_.registry().any(kEventCloseRequested, [](const EventTarget&) {
    return true;
  })) << "the closed web view's listeners are dropped";
}

TEST_F(BridgeAdapterTest, WindowListenerHoldsTheCloseBack) {
  const std::uint32_t id = listen(kEventCloseRequested, EventTarget::webview_window("main"));
  new_scripts();
  window().listener.on_close_requested();
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{emit_script(kEventCloseRequested, "null", {id})}));
  platform_.drain();
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, std::nullopt);
}

TEST_F(BridgeAdapterTest, CreationEventsGoToEveryListener) {
  const std::uint32_t window_created = listen(kEventWindowCreated, EventTarget::window("other"));
  const std::uint32_t webview_created = listen(kEventWebviewCreated, EventTarget::any());
  new_scripts();
  WindowDefinition side;
  side.label = "side";
  side.url = classify_address("https://app.quillmere.org/side");
  ASSERT_TRUE(host_->create_window(side).has_value());
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{
                emit_script(kEventWindowCreated, R"({"label":"side"})", {window_created}),
                emit_script(kEventWebviewCreated, R"({"label":"side"})", {webview_created}),
            }));
}

}  // namespace
}  // namespace quillmere
