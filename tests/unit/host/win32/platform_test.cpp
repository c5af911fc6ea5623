// Needs a display: Wine creates real windows.
#include "host/win32/platform.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "host/win32/os_version.h"
#include "unit/host/win32/recording_window_listener.h"

namespace quillmere {
namespace {

using testing_win32::RecordingWindowListener;

// The fixture writes and deletes under this test key, so the user's real theme setting is not
// touched.
constexpr const wchar_t* kTestThemeKey = L"Software\\Quillmere Tests\\Personalize";

// A private copy of the theme's registry value, so the prefix's own stays untouched.
class Win32PlatformTest : public ::testing::Test {
 protected:
  // Creates the platform on the test's own thread and points its theme lookup at the test key. The
  // key need not exist yet; tests that care about the theme write the value themselves.
  void SetUp() override {
    auto created = Win32Platform::create(running_os_version(),
                                         {HKEY_CURRENT_USER, kTestThemeKey, L"AppsUseLightTheme"});
    ASSERT_TRUE(created) << created.error().message;
    platform = std::move(*created);
  }
  // The platform goes first, while the key it reads from still exists. The whole test tree is then
  // deleted, so the next test starts without a value.
  void TearDown() override {
    platform.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quillmere Tests");
  }

  // A failed ASSERT in here leaves this helper and not the calling test, which goes on and is
  // still marked as failed.
  static void set_apps_use_light_theme(DWORD value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kTestThemeKey, L"AppsUseLightTheme", REG_DWORD,
                              &value, sizeof(value)),
              ERROR_SUCCESS);
  }

  std::unique_ptr<Win32Platform> platform;
};

TEST_F(Win32PlatformTest, TheMainThreadIsASingleThreadedApartmentWithOle) {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  ASSERT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
  // The first single-threaded apartment of a process is reported as the main one and later ones as
  // plain, so either answer is right.
  EXPECT_TRUE(type == APTTYPE_MAINSTA || type == APTTYPE_STA) << type;
  // OLE is initialised already: a second call only counts.
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  // Balances the call above: S_FALSE counts as a success and needs its own OleUninitialize.
  OleUninitialize();
}

TEST_F(Win32PlatformTest, TheProcessIsPerMonitorDpiAware) {
  using GetContextFn = HANDLE(WINAPI*)();
  using AwarenessFn = int(WINAPI*)(HANDLE);
  // The functions are looked up at run time because older Windows versions do not export them.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto get_context = reinterpret_cast<GetContextFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(get_context, nullptr);
  ASSERT_NE(awareness, nullptr);
  EXPECT_EQ(awareness(get_context()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
}

TEST_F(Win32PlatformTest, RunsDeferredWorkAndEndsWithTheQuitCode) {
  bool ready = false;
  // quit() is called from inside the first task, so the run ends with 101 as soon as that task
  // returns.
  EXPECT_EQ(platform->run([&] {
    ready = true;
    platform->quit(101);
  }),
            101);
  EXPECT_TRUE(ready);
}

TEST_F(Win32PlatformTest, ANestedWaitEndsOnAQuitMessageAndTheRunEndsWithZero) {
  bool finished_waiting = true;
  bool stopping_after = false;
  const int exit_code = platform->run([&] {
    EXPECT_FALSE(platform->stopping());
    PostQuitMessage(0);
    // The condition stays false, so the wait can end just through the quit message and then
    // reports that it did not finish.
    finished_waiting = platform->pump_until([] { return false; });
    stopping_after = platform->stopping();
    platform->quit(101);  // the quit message came first
  });
  EXPECT_FALSE(finished_waiting);
  EXPECT_TRUE(stopping_after);
  EXPECT_EQ(exit_code, 0);
}

TEST_F(Win32PlatformTest, ANestedWaitRunsDeferredWorkUntilDone) {
  std::vector<int> ran;
  bool finished_waiting = false;
  const int exit_code = platform->run([&] {
    platform->defer([&] { ran.push_back(1); });
    platform->defer([&] { ran.push_back(2); });
    // Both tasks are queued behind the one now running, so the nested wait has to run them. It
    // checks the condition as it goes and ends with true once the vector holds two entries.
    finished_waiting = platform->pump_until([&] { return ran.size() == 2; });
    platform->quit(7);
  });
  EXPECT_TRUE(finished_waiting);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(exit_code, 7);
  // The stopping state outlasts the run.
  EXPECT_TRUE(platform->stopping());
}

TEST_F(Win32PlatformTest, SystemThemeFollowsAppsUseLightTheme) {
  // The value is changed while the platform is alive, so the theme has to be read again on each
  // call.
  set_apps_use_light_theme(0);
  EXPECT_EQ(platform->system_theme(), ColourScheme::kDark);
  set_apps_use_light_theme(1);
  EXPECT_EQ(platform->system_theme(), ColourScheme::kLight);
}

TEST_F(Win32PlatformTest, AWindowFollowsAChangeOfTheSystemTheme) {
  set_apps_use_light_theme(1);
  // Declared before the window and so destroyed after it, which keeps the reference held by the
  // window valid.
  RecordingWindowListener listener;
  const WindowDefinition definition = main_window_definition().value();
  const NativeWindowOptions options{.definition = definition, .inner_size = {400, 300}};
  auto window = platform->create_window(options, listener);
  ASSERT_TRUE(window) << window.error().message;
  HWND handle = static_cast<HWND>((*window)->native_handle());

  set_apps_use_light_theme(0);
  // SendMessageW returns after the window procedure has handled the message, so the registry is
  // read while it still holds this value.
  SendMessageW(handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  set_apps_use_light_theme(1);
  SendMessageW(handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  // The window started light, so going to 0 and back to 1 gives one report each.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"theme dark", "theme light"}));
}

TEST_F(Win32PlatformTest, TheFrameOfAStandardWindowGrowsWithTheScale) {
  const LogicalSize at_100 = platform->frame_size(1.0);
  const LogicalSize at_200 = platform->frame_size(2.0);
  EXPECT_GT(at_100.width, 0);
  EXPECT_GT(at_100.height, at_100.width);  // the caption adds height only
  // Not a strict comparison: a system that does not scale the frame may return the same height for
  // both.
  EXPECT_GE(at_200.height, at_100.height);
}

TEST_F(Win32PlatformTest, ThePrimaryMonitorIsTheDefault) {
  // With no point given the primary monitor is used. The scale of 1.0 below assumes a display at
  // 100 %.
  const MonitorArea area = platform->monitor_at(std::nullopt);
  EXPECT_GT(area.width, 0u);
  EXPECT_GT(area.height, 0u);
  EXPECT_DOUBLE_EQ(area.scale_factor, 1.0);
}

}  // namespace
}  // namespace quillmere
