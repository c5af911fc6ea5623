/*
 * Runs Host against a recording platform, web view runtime and page bridge, and checks what it
 * asks of each and in which order. A test first changes context_, platform_ or runtime_, then
 * calls run(), raises notifications on the recorded listeners and lets platform_.drain() run the
 * queued tasks. Platform and runtime write to one shared log, so the order across both can be
 * compared. Later tests deliver messages while a web view is being made or call from other
 * threads; there the host must cope with windows that have gone and bring the work back to the
 * main thread.
 */
#include "host/host.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>

#include "base/win32/wide_text.h"
#endif

#include "app/main_window.h"
#include "fakes/recording_page_bridge.h"
#include "fakes/recording_platform.h"
#include "fakes/recording_webview.h"
#include "fakes/test_paths.h"

namespace quillmere {
namespace {

using testing::RecordingPageBridge;
using testing::RecordingPlatform;
using testing::RecordingWebviewRuntime;

class HostTest : public ::testing::Test {
 protected:
  // Only prepares the inputs. The Host is built later, in run(), so a test can still change the
  // context and the fakes.
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() /
        ("qm_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    // The "share" folder is not created here, which lets the tests see that the host makes the
    // profile folder itself.
    platform_.data_folder = to_file_path(root_ / "share");
    // The folder the host is expected to create. The platform notes whether it exists at the
    // moment a window is made.
    platform_.watched_folder = root_ / "share" / "org.quillmere.desk";
    // One script has its second field set, so comparing the registered list with this one also
    // shows that the field is passed on.
    bridge_.scripts = {{"/* port */"}, {"/* marker */"}, {"/* invoke */", true}};
    context_.windows = {main_window_definition().value()};
    context_.bridge = &bridge_;
    context_.report_fatal = [this](std::string_view message) { fatal_.emplace_back(message); };
    // Each variable reads as unset, so the environment of the machine cannot change a result. The
    // names asked for are kept.
    context_.getenv = [this](std::string_view name) -> std::optional<std::string> {
      read_variables_.emplace_back(name);
      return std::nullopt;
    };
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Returns the exit code, or kStillRunning when nothing ended the loop. The host is kept
  // afterwards, so a test can go on raising notifications.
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
    // Searches from the newest event back and gives nullptr when there is none, so callers check
    // before reading. The pointer leads into bridge_.events and must not be used after that list
    // is cleared.
    for (auto it = bridge_.events.rbegin(); it != bridge_.events.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }

  // host_ is declared last so that it is destroyed first, while the platform, runtime and bridge
  // it works with still exist.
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
  // A single pixel is enough to make "window.set_icon" appear in the log.
  context_.icon = WindowIcon{1, 1, {1, 2, 3, 4}};
  EXPECT_EQ(run(), RecordingPlatform::kStillRunning);
  // The runtime is asked for once the window is drawn: loading it may take a while.
  const std::vector<std::string> expected = {
      "platform.run",
      "platform.local_data_folder",
      "window.create main",
      "window.set_icon",
      "window.set_theme light",
      "window.show activate",
      "platform.pump",
      "window.painted",
      "runtime.available",
      "runtime.create main",
      "webview.set_bounds 1100x750",
  };
  EXPECT_EQ(log(), expected);
  ASSERT_EQ(platform_.folder_existed_at_window.size(), 1u);
  EXPECT_TRUE(platform_.folder_existed_at_window[0]) << "profile folder before the window";
  EXPECT_TRUE(fatal_.empty());
  EXPECT_EQ(runtime_.availability_checks, 1);
}

TEST_F(HostTest, NativeWindowGetsTheDefinitionAndWhatIsDerived) {
  // This build number leads to kImmersiveDarkModeBefore20 below. The title bar mode is derived
  // from the version and is not part of the definition.
  context_.traits.os_version = OsVersion{10, 0, 18362};
  run();
  const NativeWindowOptions& options = window().options;
  // The backend reads the host's own record of the definition.
  EXPECT_EQ(options.definition.label, "main");
  EXPECT_EQ(options.definition.title, "A/L Quillmere");
  EXPECT_EQ(options.definition.window_classname, std::nullopt);
  EXPECT_FALSE(options.definition.no_redirection_bitmap);
  EXPECT_FALSE(options.definition.fullscreen);
  EXPECT_TRUE(options.definition.resizable && options.definition.minimizable &&
              options.definition.maximizable && options.definition.decorations);
  EXPECT_EQ(options.inner_size, (LogicalSize{1100, 750}));
  EXPECT_EQ(options.min_inner_size, (LogicalSize{360, 400}));
  EXPECT_EQ(options.max_inner_size, std::nullopt);
  EXPECT_EQ(options.position, std::nullopt);
  EXPECT_EQ(options.background, (Colour{16, 20, 36, 255}));
  EXPECT_EQ(options.dark_title_bar, DarkTitleBar::kImmersiveDarkModeBefore20);
  // Compare CentredWindowIsPlacedOnTheMonitor, where the monitor is queried once.
  EXPECT_TRUE(platform_.monitor_queries.empty()) << "no placement for the main window";
}

TEST_F(HostTest, WindowDefinitionFieldsReachTheBackendUnchanged) {
  WindowDefinition& definition = context_.windows[0];
  definition.window_classname = "Quillmere Window";
  definition.no_redirection_bitmap = true;
  definition.fullscreen = true;
  definition.background_color = Colour{1, 2, 3, 0};
  run();
  const NativeWindowOptions& options = window().options;
  EXPECT_EQ(options.definition.window_classname, "Quillmere Window");
  EXPECT_TRUE(options.definition.no_redirection_bitmap);
  EXPECT_TRUE(options.definition.fullscreen);
  EXPECT_EQ(options.background, (Colour{1, 2, 3, 255})) << "the window's paint ignores alpha";
}

TEST_F(HostTest, WebviewGetsTheEnvironmentValues) {
  // The language and the theme both differ from what the other tests run with, so a fixed value in
  // the host would show.
  platform_.language = "de-AT";
  platform_.theme = ColourScheme::kDark;
  run();
  const WebviewCreateOptions& options = webview().options;
  EXPECT_EQ(options.window_label, "main");
  EXPECT_EQ(options.webview_label, "main");
  EXPECT_EQ(options.profile_folder, to_file_path(root_ / "share" / "org.quillmere.desk"));
  EXPECT_EQ(options.browser_arguments.text,
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            "--autoplay-policy=no-user-gesture-required");
  EXPECT_TRUE(options.browser_arguments.autoplay_without_gesture);
  EXPECT_EQ(options.browser_arguments.proxy, std::nullopt);
  EXPECT_FALSE(options.browser_extensions);
  EXPECT_EQ(options.language, "de-AT");
  EXPECT_EQ(options.scroll_bar_style, ScrollBarStyle::kDefault);
  EXPECT_FALSE(options.private_mode);
  EXPECT_EQ(options.background, (Colour{16, 20, 36, 255}));
  EXPECT_EQ(options.colour_scheme, ColourScheme::kDark);
  // The settings table, in its order of application.
  EXPECT_FALSE(options.settings.status_bar);
  EXPECT_TRUE(options.settings.default_context_menus);
  EXPECT_FALSE(options.settings.zoom_control);
  EXPECT_FALSE(options.settings.developer_tools);
  EXPECT_TRUE(options.settings.scripts);
  EXPECT_EQ(options.settings.user_agent, std::nullopt);
  EXPECT_TRUE(options.settings.browser_accelerator_keys);
  EXPECT_TRUE(options.settings.general_autofill);
  EXPECT_FALSE(options.settings.pinch_zoom);
  EXPECT_FALSE(options.settings.swipe_navigation);
  EXPECT_TRUE(options.settings.non_client_region_support);
  EXPECT_FALSE(options.use_https_scheme);
  EXPECT_EQ(options.scripts, bridge_.scripts);
  EXPECT_EQ(options.schemes, (std::vector<std::string>{"shell", "ipc"}));
  EXPECT_EQ(options.start_address, "https://app.quillmere.org/?desktop=1");
  EXPECT_TRUE(options.visible);
  EXPECT_TRUE(options.focus);
  EXPECT_TRUE(options.drag_drop);
  EXPECT_EQ(window().theme, ColourScheme::kDark);

  ASSERT_EQ(bridge_.identities.size(), 1u);
  EXPECT_EQ(bridge_.identities[0].start_address, "https://app.quillmere.org/?desktop=1");
  // The variable is looked up exactly once, even though the lookup finds nothing.
  EXPECT_EQ(std::count(read_variables_.begin(), read_variables_.end(), "SHELL_WEBVIEW_AUTOMATION"),
            1);
  // A profile context is keyed by its folder and holds the labels of the web views that use it.
  ASSERT_EQ(host_->profile_contexts().size(), 1u);
  EXPECT_EQ(host_->profile_contexts().begin()->second, (std::set<std::string>{"main"}));
}

TEST_F(HostTest, ThemeFromTheDefinitionWins) {
  context_.windows[0].theme = Theme::kDark;
  // The system says the opposite of the definition, so following the wrong one fails the test.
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

// The runtime is asked for only after the window is drawn, so the failure comes late: the folder
// exists by then, and the host shows the dialog, reports the message and quits with 101.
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

// Both windows get a web view from the one check, so its result has to be kept from the first
// window to the second.
TEST_F(HostTest, TheRuntimeIsAskedForOnceForAllWindows) {
  WindowDefinition second = main_window_definition().value();
  second.label = "second";
  context_.windows.push_back(second);
  EXPECT_EQ(run(), RecordingPlatform::kStillRunning);
  EXPECT_EQ(host_->webview_labels(), (std::vector<std::string>{"main", "second"}));
  EXPECT_EQ(runtime_.availability_checks, 1);
}

// The fake runtime is not set to missing here. The flag alone leads to the dialog, and the count
// of 0 shows that the runtime was not asked.
TEST_F(HostTest, SimulatedMissingRuntimeSkipsTheCheck) {
  context_.simulate_missing_runtime = true;
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(runtime_.availability_checks, 0);
  EXPECT_EQ(platform_.dialogs.size(), 1u);
}

TEST_F(HostTest, RuntimeRefusalIsReportedWithTheBackendDescription) {
  // The backend's own text is put after the host's wording, unchanged.
  runtime_.create_error = "WebKitGTK error: no display";
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(fatal_, (std::vector<std::string>{"Failed to setup app: runtime error: failed to "
                                              "create webview: WebKitGTK error: no display"}));
}

TEST_F(HostTest, ProfileFolderFailureStopsBeforeTheWindow) {
  std::filesystem::create_directories(root_);
  // A regular file now stands where a parent of the profile folder has to be, so creating the
  // folder fails on each system.
  std::ofstream(root_ / "share") << "a file where the folder should be";
  EXPECT_EQ(run(), 101);
  EXPECT_TRUE(platform_.windows.empty());
  ASSERT_EQ(fatal_.size(), 1u);
#ifdef _WIN32
  // The two systems report the same obstacle with different errors. The expected text is taken
  // from the system, so it matches in whatever language the system answers.
  EXPECT_EQ(fatal_[0], "Failed to setup app: " + system_message(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(fatal_[0],
            "Failed to setup app: " + std::make_error_code(std::errc::not_a_directory).message());
#endif
}

TEST_F(HostTest, UnresolvableDataFolderLeavesTheRuntimeDefault) {
  // Not knowing the data folder is no failure, unlike failing to create it: the option stays empty
  // and the run goes on.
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
  // The close leaves tasks in the queue, and the checks below hold only once they have run.
  platform_.drain();
  EXPECT_FALSE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, 0);
  EXPECT_TRUE(*webview().destroyed) << "the host drops the web view it closed";
  // The web view is closed before the window that contains it, and the platform quits after the
  // last window has gone. Creating the window logged more than three entries, so stepping back
  // three is within the list.
  const std::vector<std::string> tail(log().end() - 3, log().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"webview.close", "window.destroy", "platform.quit 0"}));
  EXPECT_EQ(bridge_.closed, (std::vector<std::string>{"main"}));
  EXPECT_TRUE(host_->profile_contexts().empty());

  const auto* requested = last_event("shell://close-requested");
  ASSERT_NE(requested, nullptr);
  // The event has no payload of its own; it is sent as JSON null.
  EXPECT_TRUE(requested->payload.is_null());
  EXPECT_EQ(requested->recipients, (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
  const auto* destroyed = last_event("shell://destroyed");
  ASSERT_NE(destroyed, nullptr);
  EXPECT_EQ(destroyed->recipients, (EventRecipients{EventRecipients::Kind::kWindow, "main"}));
}

TEST_F(HostTest, ListenerHoldsTheCloseBack) {
  // Makes the bridge answer that a listener wants to decide about the close itself.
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
  // The request comes from inside a call by the web view, so the host only queues the close.
  // Destroying the view here would remove it while its own code is still running.
  webview().listener->on_close_requested();
  EXPECT_FALSE(webview().view->closed) << "not inside the web view's own notification";
  platform_.drain();
  // The window stays open without a web view, and the loop goes on.
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_FALSE(window().destroyed);
  EXPECT_EQ(platform_.quit_code, std::nullopt);
  EXPECT_EQ(bridge_.closed, (std::vector<std::string>{"main"}));

  // Closing the window that has lost its web view must still work and end the run normally.
  window().listener.on_close_requested();
  platform_.drain();
  EXPECT_EQ(platform_.quit_code, 0);
}

TEST_F(HostTest, NewWindowRequestsOpenNothing) {
  run();
  webview().listener->on_new_window_requested("https://example.com/");
  // Draining shows that the request did not queue an opening for later either.
  platform_.drain();
  EXPECT_EQ(platform_.windows.size(), 1u);
  EXPECT_EQ(runtime_.created.size(), 1u);
}

TEST_F(HostTest, WindowNotificationsRaiseEventsForTheWindow) {
  run();
  // Drops the two creation events, so the indexes below start with the first notification.
  bridge_.events.clear();
  auto& listener = window().listener;
  listener.on_resized(1650, 1125, false);
  listener.on_moved(-5, 12);
  // At a scale of 1.5 the window's 1100 by 750 become 1650 by 1125.
  listener.on_scale_changed(1.5, 1650, 1125);
  listener.on_activation_changed(true);
  listener.on_activation_changed(false);
  // The sixth notification adds no event, so five are expected. Its only effect is the focus call
  // checked at the end.
  listener.on_focus_received();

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
  EXPECT_EQ(webview().view->parent_moves, 1) << "the move is reported to the runtime";
  EXPECT_EQ(webview().view->focus_calls, 1) << "the window's keyboard focus goes on";
}

TEST_F(HostTest, MinimisationIsNoSizeChange) {
  run();
  bridge_.events.clear();
  // The count is taken after run(), which has already set the first bounds.
  const std::size_t bounds_before = webview().view->bounds.size();
  // The last argument marks the window as minimised. The size 0 by 0 must not reach the web view
  // or the page.
  window().listener.on_resized(0, 0, true);
  EXPECT_EQ(webview().view->bounds.size(), bounds_before) << "minimising sets no bounds";
  EXPECT_TRUE(bridge_.events.empty());
  window().listener.on_resized(1100, 750, false);
  EXPECT_EQ(webview().view->bounds.back(), (Bounds{0, 0, 1100, 750}));
  EXPECT_EQ(event_names(), (std::vector<std::string>{"shell://resize"}));
}

// Focus is the window's activation: a repeated report raises nothing, and the keyboard
// focus reaching the window (on its way to the web view) is no focus change.
TEST_F(HostTest, ActivationIsTheWindowsFocus) {
  run();
  bridge_.events.clear();
  auto& listener = window().listener;
  // Five reports hold three changes: to active, to inactive and to active again.
  for (bool active : {true, true, false, false, true}) listener.on_activation_changed(active);
  EXPECT_EQ(event_names(),
            (std::vector<std::string>{"shell://focus", "shell://blur", "shell://focus"}));
  EXPECT_EQ(webview().view->focus_calls, 0);
  bridge_.events.clear();
  listener.on_focus_received();
  listener.on_focus_received();
  EXPECT_TRUE(bridge_.events.empty());
  EXPECT_EQ(webview().view->focus_calls, 2) << "each time, the focus goes on to the page";
}

TEST_F(HostTest, SystemThemeChangeIsFollowed) {
  run();
  bridge_.events.clear();
  // The window started with the light scheme, so this report changes nothing.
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

// The scheme is handed over when creation starts, but the web view can be told of a change only
// once it exists. The host has to compare the two when the creation completes.
TEST_F(HostTest, ASystemThemeChangeWhileTheWebviewIsMadeReachesIt) {
  runtime_.asynchronous = true;
  runtime_.during_create = [this](const WebviewCreateOptions& options, Platform& loop) {
    EXPECT_EQ(options.colour_scheme, ColourScheme::kLight);
    // Deferred, so the change is dispatched while the runtime waits for its completion, after the
    // options were read.
    loop.defer([this] { window().listener.on_system_theme_changed(ColourScheme::kDark); });
  };
  run();
  EXPECT_EQ(window().theme, ColourScheme::kDark);
  EXPECT_EQ(webview().view->colour_schemes, (std::vector<ColourScheme>{ColourScheme::kDark}))
      << "made with the light scheme, the web view is given the window's dark one";
  // The host must remember the scheme it applied last. Compared with the light scheme of the
  // creation, this report would look like no change.
  window().listener.on_system_theme_changed(ColourScheme::kLight);
  EXPECT_EQ(webview().view->colour_schemes,
            (std::vector<ColourScheme>{ColourScheme::kDark, ColourScheme::kLight}))
      << "the change back is a change";
}

TEST_F(HostTest, FixedThemeIgnoresTheSystem) {
  context_.windows[0].theme = Theme::kLight;
  run();
  bridge_.events.clear();
  // A definition with a theme of its own cuts the window off from the system's: no repaint in dark
  // and no event.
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
  // The byte ff is not valid UTF-8, and nlohmann::json throws when it has to write such a string.
  // The host drops the drag, so five reports give four events.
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
    // The window's only web view has the window's own label, which makes the recipients any target
    // with that label.
    EXPECT_EQ(bridge_.events[i].recipients,
              (EventRecipients{EventRecipients::Kind::kAnyLabel, "main"}));
  }
}

class Responder : public WebviewResponder {
 public:
  // A list, so that one answer can be told from two.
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
  // The bridge answers through the responder the host gave it. On the main thread the answer is
  // passed on within the call, with no drain() needed.
  bridge_.responders[0]->respond(HttpResponse{200, {}, {'o', 'k'}});
  ASSERT_EQ(responder->responses.size(), 1u) << "answered on the main thread: at once";
  EXPECT_EQ(responder->responses[0].body, (Bytes{'o', 'k'}));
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
  // The bridge still holds the function after the web view has gone. A call then returns false and
  // touches nothing.
  EXPECT_FALSE(bridge_.evaluators[0]("window.x = 2"));
  EXPECT_TRUE(host_->webview_labels().empty());
}

TEST_F(HostTest, FailureInAHandlerEndsWith101Once) {
  run();
  host_->end_with_failure("boom");
  // Only the first failure is reported; the second neither adds a message nor changes the exit
  // code.
  host_->end_with_failure("again");
  EXPECT_EQ(fatal_, (std::vector<std::string>{"boom"}));
  EXPECT_EQ(platform_.quit_code, 101);
}

TEST_F(HostTest, OsVersionRulesReachTheWebview) {
  // Version 6.1 is Windows 7, where the title bar cannot be dark and the web view gets no
  // background colour.
  context_.traits.os_version = OsVersion{6, 1, 7601};
  context_.windows[0].transparent = true;
  context_.windows[0].use_https_scheme = true;
  run();
  EXPECT_EQ(webview().options.background, std::nullopt) << "Windows 7 keeps the runtime's own";
  EXPECT_TRUE(webview().options.use_https_scheme);
  EXPECT_EQ(window().options.dark_title_bar, DarkTitleBar::kUnsupported);
}

TEST_F(HostTest, ProfileFolderCrossesAsAPath) {
  // A user name outside ASCII: the folder must stay the same folder all the way.
  platform_.data_folder =
      to_file_path(root_ / std::filesystem::path(u8"Zo\u00eb\u4e2d") / "AppData");
  run();
  const std::filesystem::path expected =
      root_ / std::filesystem::path(u8"Zo\u00eb\u4e2d") / "AppData" / "org.quillmere.desk";
  EXPECT_EQ(webview().options.profile_folder, to_file_path(expected));
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  ASSERT_EQ(host_->profile_contexts().size(), 1u);
  // The same path is also the key of the profile context, so the name outside ASCII must compare
  // equal there too.
  EXPECT_EQ(host_->profile_contexts().begin()->first, to_file_path(expected));
}

TEST_F(HostTest, CentredWindowIsPlacedOnTheMonitor) {
  context_.windows[0].center = true;
  platform_.monitor = MonitorArea{0, 0, 1920, 1080, 1.0};
  run();
  ASSERT_EQ(platform_.monitor_queries.size(), 1u);
  // Half of what the window leaves free: (1920 - 1100) / 2 = 410 and (1080 - 750) / 2 = 165. At a
  // scale of 1.0 logical and physical units agree.
  EXPECT_EQ(window().options.position, (LogicalPoint{410, 165}));
}

// Re-entrancy: creating a web view may dispatch messages (WebView2 pumps them while it
// waits for its environment and controller).

// A close request dispatched while the window's web view is being made.
void close_while_creating(RecordingPlatform& platform, RecordingWebviewRuntime& runtime,
                          std::string label) {
  // Only an asynchronous runtime pumps messages before it completes, and that gives the deferred
  // request its chance to run.
  runtime.asynchronous = true;
  runtime.during_create = [&platform, label](const WebviewCreateOptions& options, Platform& loop) {
    // The hook runs for each web view made, so windows with other labels are passed over.
    if (options.window_label != label) return;
    // Queued instead of called, so it arrives as a message from the loop would. The label is
    // captured by value because the task runs after this function has returned, and the window is
    // looked up only then.
    loop.defer(
        [&platform, label] { platform.window_labelled(label).listener.on_close_requested(); });
  };
}

TEST_F(HostTest, ClosingTheLastWindowWhileItsWebviewIsCreatedEndsNormally) {
  close_while_creating(platform_, runtime_, "main");
  EXPECT_EQ(run(), 0) << "the last window closed: a normal end";
  EXPECT_TRUE(fatal_.empty()) << "the abandoned creation is no failure";
  EXPECT_FALSE(host_->has_window("main"));
  // When the entry is missing, the tail is empty and the comparison below fails.
  const std::vector<std::string> tail(std::find(log().begin(), log().end(), "runtime.create main"),
                                      log().end());
  // There is no "webview.close" here: the quit ended the wait before a web view was made.
  EXPECT_EQ(tail, (std::vector<std::string>{"runtime.create main", "platform.pump",
                                            "window.destroy", "platform.quit 0"}));
  EXPECT_TRUE(bridge_.created.empty()) << "the bridge never hears of it";
  EXPECT_EQ(event_names(),
            (std::vector<std::string>{"shell://window-created", "shell://close-requested",
                                      "shell://destroyed"}));
  EXPECT_TRUE(host_->profile_contexts().empty());
}

TEST_F(HostTest, WebviewMadeForAWindowClosedMeanwhileIsClosed) {
  WindowDefinition first = main_window_definition().value();
  first.label = "first";
  // Placed in front, so this window is finished before "main" is begun, and closing "main" does
  // not empty the window table.
  context_.windows.insert(context_.windows.begin(), first);
  close_while_creating(platform_, runtime_, "main");
  EXPECT_EQ(run(), RecordingPlatform::kStillRunning) << "the first window stays open";
  EXPECT_TRUE(fatal_.empty());
  EXPECT_FALSE(host_->has_window("main"));
  EXPECT_TRUE(host_->has_window("first"));
  const std::vector<std::string> tail(std::find(log().begin(), log().end(), "runtime.create main"),
                                      log().end());
  // The loop goes on because of the other window, so the creation completes and delivers a web
  // view with no window to go in. The host has to close it itself.
  EXPECT_EQ(tail, (std::vector<std::string>{"runtime.create main", "platform.pump",
                                            "window.destroy", "webview.close"}))
      << "the web view of a window that is gone is closed, and nothing else is done with it";
  EXPECT_EQ(bridge_.created, (std::vector<std::string>{"first"}));
  EXPECT_EQ(host_->webview_labels(), (std::vector<std::string>{"first"}));
  ASSERT_EQ(host_->profile_contexts().size(), 1u);
  // The two windows share one profile folder, and the label of the abandoned web view must not
  // stay in its context.
  EXPECT_EQ(host_->profile_contexts().begin()->second, (std::set<std::string>{"first"}));
}

TEST_F(HostTest, QuitMessageWhileTheWebviewIsCreatedEndsTheRun) {
  // The second window is there to show that the host stops opening windows once the quit has been
  // seen.
  WindowDefinition second = main_window_definition().value();
  second.label = "second";
  context_.windows.push_back(second);
  runtime_.asynchronous = true;
  runtime_.during_create = [this](const WebviewCreateOptions&, Platform&) {
    platform_.post_quit_message(0);
  };
  // The nested wait takes the quit out of the queue, so the host has to carry it over to the outer
  // loop or the run would not end.
  EXPECT_EQ(run(), 0) << "the quit seen in the nested wait still ends the loop";
  EXPECT_TRUE(fatal_.empty()) << "a stop while creating is no failure";
  EXPECT_EQ(platform_.windows.size(), 1u) << "no window is created once the loop stops";
  EXPECT_TRUE(runtime_.created.empty());
  EXPECT_TRUE(host_->profile_contexts().empty());
  // The creation that was broken off is not tried again.
  EXPECT_EQ(std::count(log().begin(), log().end(), "runtime.create main"), 1);
}

// The window is on screen before its web view is made: GTK draws only while its loop runs,
// and making the web view holds the loop.

TEST_F(HostTest, WindowsThatNeedNoLoopToPaintAreNotWaitedFor) {
  // The host waits only for a window that is both visible and drawn by the loop; each of the other
  // two cases lacks one of these.
  const struct {
    const char* name;
    bool visible;
    bool paint_in_loop;
    bool waited;
  } cases[] = {{"shown, drawn by the loop", true, true, true},
               {"shown, drawn without the loop", true, false, false},
               {"hidden", false, true, false}};
  for (const auto& c : cases) {
    // Each case has its own platform, runtime and host, so the logs do not mix. The host is
    // declared last and goes first.
    RecordingPlatform platform;
    platform.data_folder = to_file_path(root_ / "share");
    platform.windows_paint_in_loop = c.paint_in_loop;
    RecordingWebviewRuntime runtime{platform.log};
    HostContext context = context_;
    context.windows[0].visible = c.visible;
    Host host(context, platform, runtime);
    host.run();
    const auto& log = *platform.log;
    const auto create = std::find(log.begin(), log.end(), "runtime.create main");
    ASSERT_NE(create, log.end()) << c.name;
    // The search ends at the creation entry, and find returns that end when nothing matched. A
    // result other than create therefore means that the step came before the creation.
    EXPECT_EQ(std::find(log.begin(), create, "platform.pump") != create, c.waited) << c.name;
    EXPECT_EQ(std::find(log.begin(), create, "window.painted") != create, c.waited) << c.name;
  }
}

TEST_F(HostTest, WindowClosedBeforeItsFirstPaintGetsNoWebview) {
  // Queued before the window exists, so it is dispatched while the host waits for the paint.
  platform_.defer([this] { platform_.window_labelled("main").listener.on_close_requested(); });
  EXPECT_EQ(run(), 0) << "the last window closed: a normal end";
  EXPECT_TRUE(fatal_.empty());
  EXPECT_TRUE(runtime_.created.empty()) << "no web view for a window that is gone";
  // The host must look again after the wait, as the window it was waiting for may be gone. It does
  // not even ask the runtime.
  EXPECT_EQ(std::count(log().begin(), log().end(), "runtime.create main"), 0);
  EXPECT_TRUE(bridge_.created.empty());
  EXPECT_TRUE(host_->profile_contexts().empty());
}

TEST_F(HostTest, StopBeforeTheFirstPaintEndsTheRunWithoutAWebview) {
  WindowDefinition second = main_window_definition().value();
  second.label = "second";
  context_.windows.push_back(second);
  // Posted before run(), so the host meets the quit in its first wait, the one for the paint of
  // the first window.
  platform_.post_quit_message(0);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fatal_.empty()) << "a stop while waiting is no failure";
  // One window and not none: the first is made before messages are looked at.
  EXPECT_EQ(platform_.windows.size(), 1u) << "no window is created once the loop stops";
  EXPECT_TRUE(runtime_.created.empty());
  EXPECT_EQ(std::count(log().begin(), log().end(), "runtime.create main"), 0);
}

TEST_F(HostTest, AsynchronousCreationLeavesOtherMessagesQueuedInOrder) {
  runtime_.asynchronous = true;
  std::vector<std::string> order;
  runtime_.during_create = [&order](const WebviewCreateOptions&, Platform& platform) {
    // Queued while the creation is under way, so it stands before the completion and must be run
    // on the way to it.
    platform.defer([&order] { order.push_back("message before completion"); });
  };
  EXPECT_EQ(run(), RecordingPlatform::kStillRunning);
  // The message ran exactly once: the nested wait neither lost it nor left it for a second run.
  EXPECT_EQ(order, (std::vector<std::string>{"message before completion"}));
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_EQ(host_->webview_labels(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(bridge_.created, (std::vector<std::string>{"main"}));
}

// Threads: whatever the bridge does on other threads reaches the web view on the main one.

TEST_F(HostTest, EvaluationFromAnotherThreadIsPostedToTheMainThread) {
  run();
  ASSERT_EQ(bridge_.evaluators.size(), 1u);
  bool started = false;
  // join() waits for the thread, so started is written before it is read and the checks below see
  // the finished call.
  std::thread([&] { started = bridge_.evaluators[0]("window.answer = 1"); }).join();
  // Off the main thread, true means that the script was accepted and queued, not that it has run.
  EXPECT_TRUE(started);
  EXPECT_TRUE(webview().view->scripts.empty()) << "nothing runs on the calling thread";
  platform_.drain();
  EXPECT_EQ(webview().view->scripts, (std::vector<std::string>{"window.answer = 1"}));
  // Each script is recorded with its thread, and the one that drains the queue is the main one.
  EXPECT_EQ(webview().view->script_threads,
            (std::vector<std::thread::id>{std::this_thread::get_id()}));

  window().listener.on_close_requested();
  platform_.drain();
  std::thread([&] { started = bridge_.evaluators[0]("window.answer = 2"); }).join();
  EXPECT_FALSE(started) << "the web view is gone";
  // A refused script leaves no task behind that would look for the closed web view later.
  EXPECT_EQ(platform_.pending_tasks(), 0u);
}

// The backend's side of a scheme request: records the thread of each call.
class ThreadRecordingResponder : public WebviewResponder {
 public:
  explicit ThreadRecordingResponder(std::vector<std::string>& calls) : calls_(calls) {}
  // Records where the last reference was let go, since the backend's object must also be destroyed
  // on the main thread.
  ~ThreadRecordingResponder() override { calls_.push_back("released" + where()); }
  void respond(HttpResponse response) override {
    calls_.push_back("respond " + std::to_string(response.status) + where());
  }

 private:
  static std::string where() {
    // The test has to set main_thread before the first call; until then no thread counts as the
    // main one.
    return std::this_thread::get_id() == main_thread ? " on main" : " elsewhere";
  }
  // A reference to the test's own list, which must outlive the responders, because the destructor
  // still writes to it.
  std::vector<std::string>& calls_;

 public:
  static inline std::thread::id main_thread;
};

TEST_F(HostTest, AnswersFromAnotherThreadReachTheBackendOnTheMainThread) {
  ThreadRecordingResponder::main_thread = std::this_thread::get_id();
  run();
  std::vector<std::string> calls;
  HttpRequest request{"POST", "ipc://localhost/plugin%3Aapp%7Cversion", {}, {}};
  // The test keeps no reference of its own, so the release that gets recorded is the host's.
  webview().listener->on_scheme_request(request, std::make_shared<ThreadRecordingResponder>(calls));
  webview().listener->on_scheme_request(request, std::make_shared<ThreadRecordingResponder>(calls));
  ASSERT_EQ(bridge_.responders.size(), 2u);
  // Moved out of the bridge, so that the resets in the thread below let go of the last references
  // the bridge side had.
  std::shared_ptr<WebviewResponder> answered = std::move(bridge_.responders[0]);
  std::shared_ptr<WebviewResponder> dropped = std::move(bridge_.responders[1]);
  std::thread([&] {
    answered->respond(HttpResponse{200, {}, {}});
    // A request takes one answer: this second one must not appear in the list.
    answered->respond(HttpResponse{500, {}, {}});
    answered.reset();
    dropped.reset();  // no answer: the page's request stays pending
  }).join();
  // This covers the releases too: dropping the last reference in the thread only queues the
  // destruction.
  EXPECT_TRUE(calls.empty()) << "the backend is not touched off the main thread";
  platform_.drain();
  // The first responder is answered and then released, the second only released, in the order in
  // which the thread let them go.
  EXPECT_EQ(calls, (std::vector<std::string>{"respond 200 on main", "released on main",
                                             "released on main"}));
}

}  // namespace
}  // namespace quillmere
