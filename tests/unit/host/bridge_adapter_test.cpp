/*
 * Runs a real Host over a recording platform and a recording web view, with BridgeAdapter as the
 * bridge between them, and checks which scripts reach the page. A test registers listeners through
 * HostEvents, raises a native notification on the recorded window or web view, and compares what
 * new_scripts() returns with the text emit_script builds for the expected listener ids. SetUp has
 * to finish first, since the window and web view that the helpers index exist only after run().
 * The local content test needs no host: it calls the adapter directly and reads the origin header
 * of its answers.
 */
#include "host/bridge_adapter.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/content_bundle.h"
#include "app/security_settings.h"
#include "bridge/bridge_scripts.h"
#include "fakes/recording_platform.h"
#include "fakes/recording_webview.h"
#include "fakes/test_paths.h"
#include "host/host.h"

namespace quillmere {
namespace {

using testing::RecordingPlatform;
using testing::RecordingWebviewRuntime;

// The host with the real bridge events behind it; listeners go straight into the bridge's
// registry through HostEvents::listen, and what reaches the page is the recorded script.
class BridgeAdapterTest : public ::testing::Test {
 protected:
  // The adapter is connected before run(), because run() creates the main web view and registers
  // the adapter's scripts in it. The context is complete before the Host is built from it.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("qm_adapter_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was stopped before TearDown may have left the folder behind; remove_all reports
    // no error for a missing one.
    std::filesystem::remove_all(root_);
    platform_.data_folder = to_file_path(root_);
    // BridgeScriptsAreRegisteredInOrder searches the scripts for this same key, so the two texts
    // have to change together.
    adapter_.connect({"0123456789abcdefghij", false, &events_, nullptr, nullptr, {}});
    WindowDefinition definition;
    definition.url = classify_address("https://app.quillmere.org/?desktop=1");
    context_.windows = {definition};
    // Linux traits whatever system runs the tests, so that the registered scripts can be compared
    // with scripts_for(... "linux").
    context_.traits = linux_platform_traits();
    context_.bridge = &adapter_;
    context_.report_fatal = [](std::string_view) {};
    host_ = std::make_unique<Host>(context_, platform_, runtime_);
    host_->run();
  }
  // The members are destroyed after TearDown, so the host still exists while its folder is
  // removed.
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Each listener is registered from "main", whatever target it asks for, so the matching scripts
  // land in the one web view that new_scripts() reads. A refused registration fails the test but
  // gives id 0 instead of reading an empty result.
  std::uint32_t listen(std::string_view event, EventTarget target) {
    auto id = events_.listen("main", event, target, 42);
    EXPECT_TRUE(id.has_value());
    return id.value_or(0);
  }
  // Scripts evaluated in the main web view since the last call.
  std::vector<std::string> new_scripts() {
    // seen_ is the count already handed out: with three scripts recorded and seen_ at 2, the call
    // returns the third and sets seen_ to 3. Tests also call it just before raising an event, to
    // discard what came earlier.
    auto& scripts = runtime_.created.at(0).view->scripts;
    std::vector<std::string> fresh(scripts.begin() + static_cast<long>(seen_), scripts.end());
    seen_ = scripts.size();
    return fresh;
  }
  // at() throws when run() created no window, so a failed start ends the test instead of reading
  // past the list.
  testing::RecordingNativeWindow& window() { return *platform_.windows.at(0); }
  WebviewListener& webview() { return *runtime_.created.at(0).listener; }

  // The declaration order matters: the runtime shares the platform's log, events_ refers to the
  // adapter, and host_ comes after what it was given, so it is destroyed before them.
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
  // Message port, marker, invoke, metadata, core bundle, then the event group's and the
  // window group's page scripts, each wrapped. On Linux a keyless invoke script for child
  // frames follows the invoke script.
  struct Case {
    PlatformTraits platform;
    std::string_view message_port;
    bool child_frame_script;
  };
  const Case cases[] = {
      {linux_platform_traits(), "window.webkit.messageHandlers", true},
      {windows_platform_traits({}), "window.chrome.webview", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform.bridge_os_name);
    const auto scripts = adapter_.scripts_for({"main", "main", "https://app.quillmere.org/", false,
                                               std::string(c.platform.bridge_os_name)});
    // Entry i lists fragments that script i must contain. The rest of a script's text is free to
    // change.
    std::vector<std::vector<std::string>> marks = {
        {"Object.defineProperty(window, 'ipc'", std::string(c.message_port)},
        {"'isShell'", "'__SHELL_INTERNALS__'"},
        {"const invokeKey = '0123456789abcdefghij';", "'postMessage'"},
        {"'metadata'", R"(currentWindow: { label: JSON.parse('"main"') })",
         R"(currentWebview: { label: JSON.parse('"main"') })"},
        {"'__SHELL_PATTERN__'", R"(JSON.parse('{"pattern":"brownfield"}'))", "'ipc'",
         "'convertFileSrc'", "'invoke'", "'__internal_unstable_listeners_function_id__'",
         "const osName = JSON.parse('\"" + std::string(c.platform.bridge_os_name) + "\"')"},
        {"(function () { ", "'__SHELL_EVENT_PLUGIN_INTERNALS__'"},
        {"(function () { ", "data-shell-drag-region"},
    };
    // Index 3 is directly after the invoke script, which stays at index 2 on both platforms. Linux
    // then expects eight scripts and Windows seven.
    if (c.child_frame_script) marks.insert(marks.begin() + 3, {"not available in child frames"});
    ASSERT_EQ(scripts.size(), marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
      for (const std::string& mark : marks[i]) {
        EXPECT_NE(scripts[i].source.find(mark), std::string::npos)
            << "script " << i << ": " << mark;
      }
      // The invoke script, which holds the key, is the only one for the main frame alone.
      EXPECT_EQ(scripts[i].main_frame_only, i == 2) << i;
    }
    // Counted from the end because the extra Linux script shifts the two groups: 6 and 7 there, 5
    // and 6 on Windows.
    for (const std::size_t group : {scripts.size() - 2, scripts.size() - 1}) {
      EXPECT_TRUE(scripts[group].source.starts_with("(function () { ") &&
                  scripts[group].source.ends_with(" })();"));
    }
    // The key is in the invoke script only.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      // Comparing two booleans checks both directions: the key must be present at index 2 and
      // absent elsewhere, which on Linux includes the script for child frames.
      EXPECT_EQ(scripts[i].source.find("0123456789abcdefghij") != std::string::npos, i == 2) << i;
    }
  }
  // The host registers the scripts of the platform it was given.
  const auto& registered = runtime_.created.at(0).options.scripts;
  // The identity repeats the label and address that SetUp gave the host's window, so both lists
  // should come out the same.
  const auto expected = adapter_.scripts_for(
      {"main", "main", "https://app.quillmere.org/?desktop=1", false, "linux"});
  ASSERT_EQ(registered.size(), expected.size());
  for (std::size_t i = 0; i < registered.size(); ++i) {
    EXPECT_EQ(registered[i].source, expected[i].source) << i;
  }
  EXPECT_EQ(adapter_.webview_labels(), (std::vector<std::string>{"main"}));
}

// For each event two of the four listeners match, the one for window "main" and the one for any
// target. The other two are registered only to show that their ids stay out of the script.
TEST_F(BridgeAdapterTest, WindowEventsReachTheWindowsListeners) {
  struct Case {
    std::string_view event;
    std::function<void(NativeWindowListener&)> raise;
    std::string payload;
  };
  // The host drops a repeated activation report, so the focus case puts the window into the state
  // that the blur case then leaves. Object keys appear in alphabetical order, as nlohmann::json
  // sorts them.
  const Case cases[] = {
      {kResizeEvent, [](NativeWindowListener& w) { w.on_resized(1650, 1125, false); },
       R"({"height":1125,"width":1650})"},
      {kMoveEvent, [](NativeWindowListener& w) { w.on_moved(-3, 40); }, R"({"x":-3,"y":40})"},
      {kFocusEvent, [](NativeWindowListener& w) { w.on_activation_changed(true); }, "null"},
      {kBlurEvent, [](NativeWindowListener& w) { w.on_activation_changed(false); }, "null"},
      {kScaleChangeEvent, [](NativeWindowListener& w) { w.on_scale_changed(2, 2200, 1500); },
       R"({"scaleFactor":2.0,"size":{"height":1500,"width":2200}})"},
      {kThemeChangedEvent,
       [](NativeWindowListener& w) { w.on_system_theme_changed(ColourScheme::kDark); },
       R"("dark")"},
  };
  // The cases share one host and their listeners pile up, but each case uses its own event name,
  // so earlier ids do not show up in later scripts.
  for (const Case& c : cases) {
    const std::uint32_t window_id = listen(c.event, EventTarget::window("main"));
    const std::uint32_t any_id = listen(c.event, EventTarget::any());
    listen(c.event, EventTarget::any_label("main"));  // a window event is not for AnyLabel
    listen(c.event, EventTarget::window("other"));
    new_scripts();
    c.raise(window().listener);
    const std::vector<std::string> scripts = new_scripts();
    ASSERT_FALSE(scripts.empty()) << c.event;
    // Only the last script is compared, and the ids in it stand in the order of registration.
    EXPECT_EQ(scripts.back(), emit_script(c.event, c.payload, {window_id, any_id})) << c.event;
  }
}

// Drag events match any kind of target that carries the label "main", unlike the window events
// above, which pass over AnyLabel. Only the listener for web view "other" is left out.
TEST_F(BridgeAdapterTest, DragEventsGoToTheWindowsLabel) {
  const std::uint32_t any_label = listen(kDragDropEvent, EventTarget::any_label("main"));
  const std::uint32_t for_webview = listen(kDragDropEvent, EventTarget::webview("main"));
  listen(kDragDropEvent, EventTarget::webview("other"));
  const std::uint32_t leave = listen(kDragLeaveEvent, EventTarget::window("main"));
  const std::uint32_t over = listen(kDragOverEvent, EventTarget::any());
  const std::uint32_t enter = listen(kDragEnterEvent, EventTarget::webview_window("main"));
  new_scripts();
  // The positions are doubles, so the 2 given here is written as 2.0 in the payload.
  webview().on_drag({DragEvent::Kind::kEnter, {"/tmp/a.txt"}, 1.5, 2});
  webview().on_drag({DragEvent::Kind::kOver, {}, 3, 4});
  webview().on_drag({DragEvent::Kind::kDrop, {"/tmp/a.txt"}, 5, 6});
  webview().on_drag({DragEvent::Kind::kLeave, {}, 0, 0});
  // The whole list is compared: one script for each event in the order raised, even for the drop,
  // whose two listeners share a script.
  EXPECT_EQ(
      new_scripts(),
      (std::vector<std::string>{
          emit_script(kDragEnterEvent, R"({"paths":["/tmp/a.txt"],"position":{"x":1.5,"y":2.0}})",
                      {enter}),
          emit_script(kDragOverEvent, R"({"position":{"x":3.0,"y":4.0}})", {over}),
          emit_script(kDragDropEvent, R"({"paths":["/tmp/a.txt"],"position":{"x":5.0,"y":6.0}})",
                      {any_label, for_webview}),
          emit_script(kDragLeaveEvent, "null", {leave}),
      }));
}

TEST_F(BridgeAdapterTest, AnyListenerDoesNotHoldTheCloseBack) {
  const std::uint32_t id = listen(kCloseRequestedEvent, EventTarget::any());
  new_scripts();
  window().listener.on_close_requested();
  // Read before drain(), because once the close has gone through, the host has dropped the web
  // view whose scripts are read here.
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{emit_script(kCloseRequestedEvent, "null", {id})}));
  platform_.drain();
  EXPECT_FALSE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, 0);
  // The predicate accepts any target, so the call tells whether a single listener for the event is
  // left.
  EXPECT_FALSE(events_.registry().any(kCloseRequestedEvent, [](const EventTarget&) {
    return true;
  })) << "the closed web view's listeners are dropped";
}

// The event sent is the same as for an any listener. Only the target differs, and a target naming
// the window is enough to keep it open and the loop running.
TEST_F(BridgeAdapterTest, WindowListenerHoldsTheCloseBack) {
  const std::uint32_t id = listen(kCloseRequestedEvent, EventTarget::webview_window("main"));
  new_scripts();
  window().listener.on_close_requested();
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{emit_script(kCloseRequestedEvent, "null", {id})}));
  platform_.drain();
  EXPECT_TRUE(host_->has_window("main"));
  EXPECT_EQ(platform_.quit_code, std::nullopt);
}

// The new window is called "side", yet the listener for window "other" hears of it: creation
// events are not filtered by target.
TEST_F(BridgeAdapterTest, CreationEventsGoToEveryListener) {
  const std::uint32_t window_created = listen(kWindowCreatedEvent, EventTarget::window("other"));
  const std::uint32_t webview_created = listen(kWebviewCreatedEvent, EventTarget::any());
  new_scripts();
  WindowDefinition side;
  side.label = "side";
  side.url = classify_address("https://app.quillmere.org/side");
  // The new window is the second one, while new_scripts() still reads the first web view, where
  // the listeners live. The window's event comes before its web view's.
  ASSERT_TRUE(host_->create_window(side).has_value());
  EXPECT_EQ(new_scripts(),
            (std::vector<std::string>{
                emit_script(kWindowCreatedEvent, R"({"label":"side"})", {window_created}),
                emit_script(kWebviewCreatedEvent, R"({"label":"side"})", {webview_created}),
            }));
}

// Records the one response a scheme request gets.
class RecordingResponder : public WebviewResponder {
 public:
  // Keeping a list instead of the last response lets the test notice a request answered twice or
  // not at all.
  void respond(HttpResponse response) override { responses.push_back(std::move(response)); }
  std::vector<HttpResponse> responses;
};

TEST(BridgeAdapterLocalContent, EachWebviewKeepsTheOriginItWasMadeWith) {
  const SecuritySettings security = security_settings();
  const ContentLookup content(embedded_content_bundle(), security);
  BridgeAdapter adapter;
  // Only the content lookup and the security settings are connected, besides the key. Both are
  // declared before the adapter and so outlive it.
  adapter.connect({"0123456789abcdefghij", false, nullptr, nullptr, nullptr, &content, &security});
  const auto served_origin = [&](const WebviewIdentity& webview) -> std::string {
    auto responder = std::make_shared<RecordingResponder>();
    adapter.handle_scheme_request(webview, HttpRequest{"GET", "shell://localhost/", {}, {}},
                                  responder);
    EXPECT_EQ(responder->responses.size(), 1u);
    // EXPECT_EQ lets the lambda go on, and ASSERT_EQ cannot be used in a function that returns a
    // value, so the empty case needs its own return.
    if (responder->responses.empty()) return "";
    const HttpResponse& response = responder->responses[0];
    return std::to_string(response.status) + " " +
           std::string(find_header(response.headers, "Access-Control-Allow-Origin").value_or("-"));
  };
  const auto evaluate = [](const std::string&) { return true; };

  const WebviewIdentity first{"main", "main", "https://app.quillmere.org/?desktop=1", false};
  adapter.webview_created(first, evaluate);
  // The origin is the scheme and host of the start address; the path and "?desktop=1" are dropped.
  EXPECT_EQ(served_origin(first), "200 https://app.quillmere.org");

  // Closed, then made again under the same label with another address.
  adapter.webview_closed("main");
  // The identity still carries the old address, but the adapter goes by its own record for the
  // label, which the close removed.
  EXPECT_EQ(served_origin(first), "500 *");
  const WebviewIdentity second{"main", "main", "https://other.example/", false};
  adapter.webview_created(second, evaluate);
  EXPECT_EQ(served_origin(second), "200 https://other.example");
}

}  // namespace
}  // namespace quillmere
