#include "host/host.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "fakes/recording_page_bridge.h"
#include "fakes/recording_platform.h"
#include "fakes/recording_webview.h"
#include "host/webview_environment.h"

namespace quillmere {
namespace {

using testing::RecordingPageBridge;
using testing::RecordingPlatform;
using testing::RecordingWebviewRuntime;

// The main window as the application definition describes it.
WindowPlan main_window_plan() {
  WindowPlan plan;
  plan.start_address = "https://app.quillmere.org/?desktop=1";
  plan.title = "A/L Quillmere";
  plan.width = 1100;
  plan.height = 750;
  plan.min_width = 360;
  plan.min_height = 400;
  plan.background_color = Rgba{16, 20, 36, 255};
  return plan;
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() /
        ("qm_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    platform_.data_folder = root_ / "share";
    platform_.watched_folder = root_ / "share" / "org.quillmere.desk";
    bridge_.scripts = {"/* port */", "/* marker */", "/* invoke */"};
    context_.windows = {main_window_plan()};
    context_.bridge = &bridge_;
    context_.report_fatal = [this](std::string_view message) { fatal_.emplace_back(message); };
    context_.getenv = [this](const char* name) -> const char* {
      read_variables_.emplace_back(name);
      return nullptr;
    };
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  int run() {
    host_ = std::make_unique<Host>(context_, platform_, runtime_);
    return host_->run();
  }
  std::vector<std::string>& log() { return *platform_.log; }
  testing::RecordingNativeWindow& window() { return *platform_.windows.at(0); }
  RecordingWebviewRuntime::Created& webview() { return runtime_.created.at(0); }
  std::vector<std::string> event_names() const {
    std::vector<std::string> names;
    for (const auto& event : bridge_.events) names.push_back(event.name);
    return names;
  }
  const RecordingPageBridge::Event* last_event(std::string_view name) const {
    for (auto it = bridge_.events.rbegin(); it != bridge_.events.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }

  std::filesystem::path root_;
  RecordingPlatform platform_;
  RecordingWebviewRuntime runtime_{platform_.log};
  RecordingPageBridge bridge_;
  HostContext context_;
  std::vector<std::string> fatal_;
  std::vector<std::string> read_variables_;
  std::unique_ptr<Host> host_;
};

TEST_F(HostTest, MainWindowIsCreatedInOrder) {
  context_.icon = WindowIcon{1, 1, {1, 2, 3, 4}};
  EXPECT_EQ(run(), RecordingPlatform::kStillRunning);
  const std::vector<std::string> expected = {
      "runtime.available",    "platform.run",        "platform.local_data_folder",
      "window.create main",   "window.set_icon",     "window.set_theme light",
      "window.show activate", "runtime.create main", "webview.set_bounds 1100x750",
  };
  EXPECT_EQ(log(), expected);
  ASSERT_EQ(platform_.folder_existed_at_window.size(), 1u);
  EXPECT_TRUE(platform_.folder_existed_at_window[0]) << "profile folder before the window";
  EXPECT_TRUE(fatal_.empty());
  EXPECT_EQ(runtime_.availability_checks, 1);
}

TEST_F(HostTest, NativeWindowGetsTheDefinitionValues) {
  run();
  const NativeWindowOptions& options = window().options;
  EXPECT_EQ(options.label, "main");
  EXPECT_EQ(options.title, "A/L Quillmere");
  EXPECT_EQ(options.inner_size, (LogicalSize{1100, 750}));
  EXPECT_EQ(options.min_inner_size, (LogicalSize{360, 400}));
  EXPECT_EQ(options.max_inner_size, std::nullopt);
  EXPECT_EQ(options.position, std::nullopt);
  EXPECT_TRUE(options.resizable && options.minimizable && options.maximizable);
  EXPECT_TRUE(options.decorations);
  EXPECT_EQ(options.background, (Rgba{16, 20, 36, 255}));
  EXPECT_TRUE(platform_.monitor_queries.empty()) << "no placement for the main window";
}

TEST_F(HostTest, WebviewGetsTheEnvironmentValues) {
  platform_.language = "de-AT";
  platform_.theme = ColourScheme::kDark;
  run();
  const WebviewCreateOptions& options = webview().options;
  EXPECT_EQ(options.window_label, "main");
  EXPECT_EQ(options.webview_label, "main");
  EXPECT_EQ(options.profile_folder, (root_ / "share" / "org.quillmere.desk").string());
  EXPECT_EQ(options.browser_arguments,
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            "--autoplay-policy=no-user-gesture-required");
  EXPECT_FALSE(options.browser_extensions);
  EXPECT_EQ(options.language, "de-AT");
  EXPECT_EQ(options.scroll_bar_style, ScrollBars::kDefault);
  EXPECT_FALSE(options.private_mode);
  EXPECT_EQ(options.background, (Rgba{16, 20, 36, 255}));
  EXPECT_EQ(options.colour_scheme, ColourScheme::kDark);
  EXPECT_EQ(options.settings, webview_settings(main_window_plan()));
  EXPECT_EQ(options.scripts, bridge_.scripts);
  EXPECT_EQ(options.schemes, (std::vector<std::string>{"shell", "ipc"}));
  EXPECT_EQ(options.start_address, "https://app.quillmere.org/?desktop=1");
  EXPECT_TRUE(options.visible);
  EXPECT_TRUE(options.focus);
  EXPECT_TRUE(options.drag_drop);
  EXPECT_EQ(window().theme, ColourScheme::kDark);

  ASSERT_EQ(bridge_.identities.size(), 1u);
  EXPECT_EQ(bridge_.identities[0].start_address, "https://app.quillmere.org/?desktop=1");
  EXPECT_EQ(std::count(read_variables_.begin(), read_variables_.end(), "SHELL_WEBVIEW_AUTOMATION"),
            1);
  ASSERT_EQ(host_->profile_contexts().size(), 1u);
  EXPECT_EQ(host_->profile_contexts().begin()->second, (std::set<std::string>{"main"}));
}

TEST_F(HostTest, ThemeFromTheDefinitionWins) {
  context_.windows[0].theme = ColourScheme::kDark;
  platform_.theme = ColourScheme::kLight;
  run();
  EXPECT_EQ(window().theme, ColourScheme::kDark);
  EXPECT_EQ(webview().options.colour_scheme, ColourScheme::kDark);
}

TEST_F(HostTest, CreationEventsGoToAll) {
  run();
  EXPECT_EQ(event_names(),
            (std::vector<std::string>{"shell://window-created", "shell://webview-created"}));
  for (const auto& event : bridge_.events) {
    EXPECT_EQ(event.recipients.kind, EventRecipients::Kind::kAll);
    EXPECT_EQ(event.payload.dump(), R"({"label":"main"})");
  }
}

TEST_F(HostTest, MissingRuntimeShowsTheDialogAndEndsWith101) {
  runtime_.installed = false;
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(platform_.dialogs, (std::vector<std::string>{"Error"}));
  EXPECT_EQ(fatal_, (std::vector<std::string>{
                        "Failed to setup app: runtime error: Could not find the webview "
                        "runtime, make sure it is installed"}));
  EXPECT_TRUE(runtime_.created.empty());
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "share" / "org.quillmere.desk"))
      << "the profile folder is created even without a runtime";
  EXPECT_EQ(platform_.quit_code, 101);
}

TEST_F(HostTest, SimulatedMissingRuntimeSkipsTheCheck) {
  context_.simulate_missing_runtime = true;
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(runtime_.availability_checks, 0);
  EXPECT_EQ(platform_.dialogs.size(), 1u);
}

TEST_F(HostTest, RuntimeRefusalIsReportedWithTheBackendDescription) {
  runtime_.create_error = "WebKitGTK error: no display";
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(fatal_, (std::vector<std::string>{"Failed to setup app: runtime error: failed to "
                                              "create webview: WebKitGTK error: no display"}));
}

TEST_F(HostTest, ProfileFolderFailureStopsBeforeTheWindow) {
  std::filesystem::create_directories(root_);
  std::ofstream(root_ / "share") << "a file where the folder should be";
  EXPECT_EQ(run(), 101);
  EXPECT_TRUE(platform_.windows.empty());
  ASSERT_EQ(fatal_.size(), 1u);
  EXPECT_EQ(fatal_[0],
            "Failed to setup app: " + std::make_error_code(std::errc::not_a_directory).message());
}

TEST_F(HostTest, UnresolvableDataFolderLeavesTheRuntimeDefault) {
  platform_.data_folder = fail("no home");
  run();
  EXPECT_EQ(webview().options.profile_folder, std::nullopt);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(HostTest, WindowsNotMarkedCreateAreNotOpened) {
  context_.windows[0].create = false;
  run();
  EXPECT_TRUE(platform_.windows.empty());
  EXPECT_TRUE(runtime_.created.empty());
}

TEST_F(HostTest, CloseRequestClosesAndTheEmptyTableExitsWithZero) {
  run();
  window().listener.on_close_requested();
  platform_.drain();
  EXPECT_FALSE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, 0);
  EXPECT_TRUE(webview().view->closed);
  const std::vector<std::string> tail(log().end() - 3, log().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"webview.close", "window.destroy", "platform.quit 0"}));
  EXPECT_EQ(bridge_.closed, (std::vector<std::string>{"main"}));
  EXPECT_TRUE(host_->profile_contexts().empty());

  const auto* requested = last_event("shell://close-requested");
  ASSERT_NE(requested, nullptr);
  EXPECT_TRUE(requested->payload.is_null());
  EXPECT_EQ(requested->recipients, (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
  const auto* destroyed = last_event("shell://destroyed");
  ASSERT_NE(destroyed, nullptr);
  EXPECT_EQ(destroyed->recipients, (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
}

TEST_F(HostTest, ListenerHoldsTheCloseBack) {
  bridge_.hold_close = true;
  run();
  window().listener.on_close_requested();
  platform_.drain();
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_FALSE(window().destroyed);
  EXPECT_EQ(platform_.quit_code, std::nullopt);
  EXPECT_NE(last_event("shell://close-requested"), nullptr) << "sent in both cases";
}

TEST_F(HostTest, PageCloseRemovesOnlyTheWebview) {
  run();
  webview().listener->on_close_requested();
  EXPECT_FALSE(webview().view->closed) << "not inside the web view's own notification";
  platform_.drain();
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_FALSE(window().destroyed);
  EXPECT_EQ(platform_.quit_code, std::nullopt);
  EXPECT_EQ(bridge_.closed, (std::vector<std::string>{"main"}));

  window().listener.on_close_requested();
  platform_.drain();
  EXPECT_EQ(platform_.quit_code, 0);
}

TEST_F(HostTest, NewWindowRequestsOpenNothing) {
  run();
  webview().listener->on_new_window_requested("https://example.com/");
  platform_.drain();
  EXPECT_EQ(platform_.windows.size(), 1u);
  EXPECT_EQ(runtime_.created.size(), 1u);
}

TEST_F(HostTest, WindowNotificationsRaiseEventsForTheWindow) {
  run();
  bridge_.events.clear();
  auto& listener = window().listener;
  listener.on_resized(1650, 1125);
  listener.on_moved(-5, 12);
  listener.on_scale_changed(1.5, 1650, 1125);
  listener.on_focus_changed(true);
  listener.on_focus_changed(false);

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"shell://resize", R"({"height":1125,"width":1650})"},
      {"shell://move", R"({"x":-5,"y":12})"},
      {"shell://scale-change", R"({"scaleFactor":1.5,"size":{"height":1125,"width":1650}})"},
      {"shell://focus", "null"},
      {"shell://blur", "null"},
  };
  ASSERT_EQ(bridge_.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bridge_.events[i].name, expected[i].first);
    EXPECT_EQ(bridge_.events[i].payload.dump(), expected[i].second);
    EXPECT_EQ(bridge_.events[i].recipients,
              (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
  }
  EXPECT_EQ(webview().view->bounds.back(), (Bounds{0, 0, 1650, 1125}));
  EXPECT_EQ(webview().view->focus_calls, 1) << "window focus is handed to the web view";
}

TEST_F(HostTest, FocusFromWindowAndWebviewIsRaisedOnce) {
  run();
  bridge_.events.clear();
  window().listener.on_focus_changed(true);
  webview().listener->on_focus_changed(true);
  webview().listener->on_focus_changed(false);
  window().listener.on_focus_changed(false);
  EXPECT_EQ(event_names(), (std::vector<std::string>{"shell://focus", "shell://blur"}));
}

TEST_F(HostTest, SystemThemeChangeIsFollowed) {
  run();
  bridge_.events.clear();
  window().listener.on_system_theme_changed(ColourScheme::kLight);
  EXPECT_TRUE(bridge_.events.empty()) << "unchanged theme raises nothing";
  window().listener.on_system_theme_changed(ColourScheme::kDark);
  EXPECT_EQ(window().theme, ColourScheme::kDark);
  EXPECT_EQ(webview().view->colour_schemes, (std::vector<ColourScheme>{ColourScheme::kDark}));
  const auto* changed = last_event("shell://theme-changed");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->payload, nlohmann::json("dark"));
  EXPECT_EQ(changed->recipients, (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
}

TEST_F(HostTest, FixedThemeIgnoresTheSystem) {
  context_.windows[0].theme = ColourScheme::kLight;
  run();
  bridge_.events.clear();
  window().listener.on_system_theme_changed(ColourScheme::kDark);
  EXPECT_EQ(window().theme, ColourScheme::kLight);
  EXPECT_TRUE(bridge_.events.empty());
}

TEST_F(HostTest, FileDragsRaiseTheFourEvents) {
  run();
  bridge_.events.clear();
  auto* listener = webview().listener;
  listener->on_drag({DragEvent::Kind::kEnter, {"/home/u/a.txt"}, 10, 20});
  listener->on_drag({DragEvent::Kind::kOver, {}, 11, 21});
  listener->on_drag({DragEvent::Kind::kLeave, {}, 0, 0});
  listener->on_drag({DragEvent::Kind::kDrop, {"/home/u/a.txt"}, 12, 22});
  listener->on_drag({DragEvent::Kind::kDrop, {"/home/u/\xff"}, 12, 22});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"shell://drag-enter", R"({"paths":["/home/u/a.txt"],"position":{"x":10.0,"y":20.0}})"},
      {"shell://drag-over", R"({"position":{"x":11.0,"y":21.0}})"},
      {"shell://drag-leave", "null"},
      {"shell://drag-drop", R"({"paths":["/home/u/a.txt"],"position":{"x":12.0,"y":22.0}})"},
  };
  ASSERT_EQ(bridge_.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bridge_.events[i].name, expected[i].first);
    EXPECT_EQ(bridge_.events[i].payload.dump(), expected[i].second);
    EXPECT_EQ(bridge_.events[i].recipients,
              (EventRecipients{EventRecipients::Kind::kAnyLabel, "main"}));
  }
}

class Responder : public WebviewResponder {
 public:
  void respond(HttpResponse response) override { responses.push_back(std::move(response)); }
  std::vector<HttpResponse> responses;
};

TEST_F(HostTest, SchemeRequestsAndMessagesReachTheBridge) {
  run();
  HttpRequest request{"POST",
                      "ipc://localhost/plugin%3Aapp%7Cversion",
                      {{"Origin", "https://app.quillmere.org"}},
                      {'{', '}'}};
  auto responder = std::make_shared<Responder>();
  webview().listener->on_scheme_request(request, responder);
  webview().listener->on_web_message(R"({"cmd":"x"})", "https://app.quillmere.org/?desktop=1");
  ASSERT_EQ(bridge_.requests.size(), 1u);
  EXPECT_EQ(bridge_.requests[0].request.url, "ipc://localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(bridge_.requests[0].request.method, "POST");
  EXPECT_EQ(bridge_.requests[0].webview.webview_label, "main");
  EXPECT_EQ(bridge_.responders[0], responder);
  ASSERT_EQ(bridge_.messages.size(), 1u);
  EXPECT_EQ(bridge_.messages[0].text, R"({"cmd":"x"})");
  EXPECT_EQ(bridge_.messages[0].page_address, "https://app.quillmere.org/?desktop=1");
}

TEST_F(HostTest, BridgeEvaluatesInItsWebview) {
  run();
  ASSERT_EQ(bridge_.evaluators.size(), 1u);
  EXPECT_TRUE(bridge_.evaluators[0]("window.x = 1"));
  EXPECT_EQ(webview().view->scripts, (std::vector<std::string>{"window.x = 1"}));
  EXPECT_EQ(host_->webview_labels(), (std::vector<std::string>{"main"}));
  window().listener.on_close_requested();
  platform_.drain();
  EXPECT_FALSE(bridge_.evaluators[0]("window.x = 2"));
  EXPECT_TRUE(host_->webview_labels().empty());
}

TEST_F(HostTest, FailureInAHandlerEndsWith101Once) {
  run();
  host_->fail("boom");
  host_->fail("again");
  EXPECT_EQ(fatal_, (std::vector<std::string>{"boom"}));
  EXPECT_EQ(platform_.quit_code, 101);
}

TEST_F(HostTest, CentredWindowIsPlacedOnTheMonitor) {
  context_.windows[0].center = true;
  platform_.monitor = MonitorArea{0, 0, 1920, 1080, 1.0};
  run();
  ASSERT_EQ(platform_.monitor_queries.size(), 1u);
  EXPECT_EQ(window().options.position, (LogicalPoint{410, 165}));
}

}  // namespace
}  // namespace quillmere
