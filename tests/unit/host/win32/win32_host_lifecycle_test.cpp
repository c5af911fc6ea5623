// The host on the real Win32 platform, with a recording web view runtime: the main window's
// close, quit and failure paths and a theme change, as the event loop runs them. Needs a
// display.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_window.h"
#include "fakes/recording_webview.h"
#include "host/host.h"
#include "host/win32/os_version.h"
#include "host/win32/platform.h"

namespace quillmere {
namespace {

using testing::RecordingWebviewRuntime;

// Separate from the key of the platform tests, but under the same parent, which TearDown deletes.
constexpr const wchar_t* kTestThemeKey = L"Software\\Quillmere Tests\\Lifecycle";

void set_apps_use_light_theme(DWORD value) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kTestThemeKey, L"AppsUseLightTheme", REG_DWORD,
                            &value, sizeof(value)),
            ERROR_SUCCESS);
}

// Searches the top-level windows by class and title, and gives null when none matches. Both
// strings must follow the main window's definition, or the tests will not find it.
HWND main_window() { return FindWindowW(L"Window Class", L"A/L Quillmere"); }

class Win32HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts light, so that a test's first switch to dark is a real change.
    set_apps_use_light_theme(1);
    auto created = Win32Platform::create(running_os_version(),
                                         {HKEY_CURRENT_USER, kTestThemeKey, L"AppsUseLightTheme"});
    ASSERT_TRUE(created) << created.error().message;
    platform_ = std::move(*created);
    context_.traits = windows_platform_traits(running_os_version());
    context_.windows = {main_window_definition().value()};
    // Fatal messages are collected here instead of being shown, so a test can compare their text.
    context_.report_fatal = [this](std::string_view message) { fatal_.emplace_back(message); };
  }
  void TearDown() override {
    // The host holds references to the platform and the runtime, so it must go before them. The
    // registry key goes last, after its reader.
    host_.reset();
    platform_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quillmere Tests");
  }

  // Runs the host; `once_open` runs on the main thread right after the windows are created.
  int run(std::function<void()> once_open) {
    // The host is kept in a member and not in a local, so tests can still ask for its window count
    // after the run has ended.
    host_ = std::make_unique<Host>(context_, *platform_, runtime_);
    // Queued before the host's own start task, it queues `once_open` behind that task.
    platform_->defer([this, once_open] { platform_->defer(once_open); });
    return host_->run();
  }

  bool logged(std::string_view line) const { return std::ranges::count(*log_, line) > 0; }

  std::unique_ptr<Win32Platform> platform_;
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  // Takes log_ in its initialiser, so log_ has to be declared before it.
  RecordingWebviewRuntime runtime_{log_};
  HostContext context_;
  std::vector<std::string> fatal_;
  std::unique_ptr<Host> host_;
};

TEST_F(Win32HostTest, ClosingTheMainWindowEndsTheRunWithZero) {
  HWND window = nullptr;
  const int exit_code = run([&] {
    window = main_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    // Posted and not sent, so the close is handled by the loop after this task has returned, as a
    // click on the close button would be.
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(exit_code, 0);
  // The handle was saved before the close; by now it must no longer name a window.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(logged("webview.close"));
  EXPECT_EQ(host_->window_count(), 0u);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(Win32HostTest, AQuitMessageEndsTheRunWithZero) {
  const int exit_code = run([] { PostQuitMessage(3); });
  EXPECT_EQ(exit_code, 0);
  // A quit message stops the loop without closing the window, so the host still counts it. Closing
  // the window, as in the test above, brings the count to 0.
  EXPECT_EQ(host_->window_count(), 1u);
}

TEST_F(Win32HostTest, AFailureInsideAHandlerEndsTheRunWith101AfterThatMessage) {
  // Set before the run, so creating the web view fails inside the host's start task.
  runtime_.create_error = "WebView2 error: refused";
  bool later_task_ran = false;
  const int exit_code = run([&] { later_task_ran = true; });
  EXPECT_EQ(exit_code, 101);
  // The task was queued behind the failing start task, and the loop stops before reaching it.
  EXPECT_FALSE(later_task_ran);
  // The message shows each layer adding its own prefix to the runtime's error. Exactly one report
  // is expected.
  EXPECT_EQ(fatal_, std::vector<std::string>{"Failed to setup app: runtime error: failed to create "
                                             "webview: WebView2 error: refused"});
}

TEST_F(Win32HostTest, TheWebViewFollowsTheSystemTheme) {
  std::vector<ColourScheme> schemes;
  const int exit_code = run([&] {
    HWND window = main_window();
    ASSERT_NE(window, nullptr);
    set_apps_use_light_theme(0);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    // A change that leaves the theme as it is reaches nobody.
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    set_apps_use_light_theme(1);
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    // Copied here, before the close is posted, because closing the window also closes the web
    // view.
    schemes = runtime_.created.at(0).view->colour_schemes;
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(exit_code, 0);
  ASSERT_EQ(runtime_.created.size(), 1u);
  // The scheme at creation is passed as an option and is not part of the recorded changes.
  EXPECT_EQ(runtime_.created[0].options.colour_scheme, ColourScheme::kLight);
  // Three messages were sent and two changes arrive: the second dark message is dropped because
  // the theme was dark already.
  EXPECT_EQ(schemes, (std::vector<ColourScheme>{ColourScheme::kDark, ColourScheme::kLight}));
}

TEST_F(Win32HostTest, ThePagesWindowCloseLeavesTheWindowOpen) {
  HWND window = nullptr;
  bool window_open_after = false;
  bool webview_closed = false;
  const int exit_code = run([&] {
    window = main_window();
    // Stands in for the page calling window.close(): the request comes from the web view and not
    // from the window.
    runtime_.created.at(0).listener->on_close_requested();
    // The web view goes once the notification has returned; the window stays.
    platform_->defer([&] {
      webview_closed = logged("webview.close");
      window_open_after = IsWindow(window) && IsWindowVisible(window);
      // Ends the run; the page's request did not, since it closed the web view alone.
      PostMessageW(window, WM_CLOSE, 0, 0);
    });
  });
  EXPECT_TRUE(webview_closed);
  EXPECT_TRUE(window_open_after);
  EXPECT_EQ(exit_code, 0);
}

}  // namespace
}  // namespace quillmere
