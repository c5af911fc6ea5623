// Drives WebView2Runtime, the backend the host uses, against the stand-in WebView2Loader.dll
// beside this test program: what the backend calls, with which values and in which order,
// and how it translates the scripted page's requests, messages and close to the listener.
#include "host/webview/webview2/webview2_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/win32/wide_text.h"
#include "host/platform.h"
#include "host/webview/webview2/file_drop_target.h"
#include "unit/host/webview/webview2/stand_in_log.h"

namespace quillmere {
namespace {

using testing::find_line;
using testing::first_missing_in_order;
using ::testing::HasSubstr;
using testing::read_lines;
using ::testing::StartsWith;
using testing::temp_path;

// Creates web views through WebView2Runtime against a scripted browser and compares the log it
// writes with expected lines. Environment variables steer the script and are set before the
// runtime is made: they name the log, a step to fail, an interface to refuse or another page.
// While create or a test waits in PumpingPlatform::pump_until, window messages and deferred tasks
// are dispatched, which lets the page play and its events reach AnsweringListener. The tests then
// read the log, checking order with first_missing_in_order and absence with find_line, which gives
// -1 when nothing matches.
constexpr char kStartAddress[] = "https://app.quillmere.org/?desktop=1";
// The first start script carries this key into the page, and the listener answers a POST only if
// its Shell-Invoke-Key header has the same value.
constexpr char kInvokeKey[] = "run-invoke-key";
// The two literals form one string, and the space that ends the first keeps the switches apart.
// The log is expected to show the text unchanged.
constexpr char kBrowserArguments[] =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
    "--autoplay-policy=no-user-gesture-required";

// A top-level window that is never shown: the container and the runtime need a real parent.
class HiddenWindow : public NativeWindow {
 public:
  HiddenWindow() {
    // WS_VISIBLE is not among the styles, so the window stays hidden while still being a valid
    // parent with a real client area.
    window_ = CreateWindowExW(0, L"STATIC", L"A/L Quillmere", WS_OVERLAPPEDWINDOW, 0, 0, 1100, 750,
                              nullptr, nullptr, nullptr, nullptr);
  }
  ~HiddenWindow() override { destroy(); }
  void set_icon(const WindowIcon&) override {}
  void set_theme(ColourScheme) override {}
  void show(bool) override {}
  bool awaiting_first_paint() const override { return false; }
  double scale_factor() const override { return 1.0; }
  Bounds client_bounds() const override {
    // A client rectangle starts at 0,0, so right and bottom are its width and height. If the call
    // fails, the zeroed rectangle gives empty bounds.
    RECT client{};
    GetClientRect(window_, &client);
    return {0, 0, static_cast<std::uint32_t>(client.right),
            static_cast<std::uint32_t>(client.bottom)};
  }
  void destroy() override {
    // The null check allows a second call, which happens when a caller destroys the window before
    // the destructor does.
    if (window_ != nullptr) DestroyWindow(window_);
    window_ = nullptr;
  }
  void* native_handle() const override { return window_; }

 private:
  HWND window_ = nullptr;
};

// The event loop as the backend sees it: pump_until dispatches window messages and deferred
// tasks. `stop_after` makes the loop stop once that many waits have begun.
class PumpingPlatform : public Platform {
 public:
  int run(std::function<void()>) override { return 0; }
  void quit(int) override { stopping_ = true; }
  bool stopping() const override { return stopping_; }
  void defer(std::function<void()> task) override { deferred_.push_back(std::move(task)); }
  // Returns true once done holds, and false when the loop is stopping or the limit has passed. The
  // condition is tested first, so a wait whose condition already holds succeeds even while
  // stopping.
  bool pump_until(const std::function<bool()>& done) override {
    ++waits_;
    // Waits are counted from 1 and zero turns the stop off. With stop_at_wait_ = 1 the first wait
    // sets stopping_ before its loop begins, so it fails at once unless its condition already
    // holds.
    if (stop_at_wait_ != 0 && waits_ >= stop_at_wait_) stopping_ = true;
    // The limit only keeps a broken backend from hanging the test run.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      // Nothing resets stopping_, so after a stop each later wait with an unmet condition fails
      // too.
      if (stopping_ || std::chrono::steady_clock::now() > limit) return false;
      dispatch();
      // Sleeps until a message arrives, but for 20 ms at the longest. Some conditions depend on
      // the log file, whose growth wakes nobody, so they have to be tested again regularly.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
  }
  void dispatch() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Tasks run on the thread that pumps, after the waiting messages. One that is deferred by a
    // running task is still run by this same loop.
    while (!deferred_.empty()) {
      // The task leaves the queue before it runs, because it may defer another task or pump again,
      // and must not be found a second time.
      auto task = std::move(deferred_.front());
      deferred_.pop_front();
      task();
    }
  }
  Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions&,
                                                      NativeWindowListener&) override {
    return fail("not used");
  }
  ColourScheme system_theme() override { return ColourScheme::kLight; }
  MonitorArea monitor_at(std::optional<LogicalPoint>) override { return {}; }
  LogicalSize frame_size(double) override { return {}; }
  Result<FilePath> local_data_folder() override { return fail("not used"); }
  std::string user_language() override { return "en-US"; }
  void show_missing_runtime_dialog(const MissingRuntimeDialog&) override {}

  // The number of the wait that stops the loop, or 0 for none. A test sets it before calling
  // create.
  int stop_at_wait_ = 0;

 private:
  bool stopping_ = false;
  int waits_ = 0;
  std::deque<std::function<void()>> deferred_;
};

HttpResponse response(int status, HeaderList headers, std::string_view body) {
  // The body is copied into Bytes, so the view passed in need not outlive the call.
  return HttpResponse{status, std::move(headers), Bytes(body.begin(), body.end())};
}

// Answers as the host's handlers would, the refusal later through the platform's deferral
// (as an answer produced on another thread arrives); a wrong key gets no answer.
class AnsweringListener : public WebviewListener {
 public:
  explicit AnsweringListener(PumpingPlatform& platform) : platform_(platform) {}

  void on_scheme_request(HttpRequest request,
                         std::shared_ptr<WebviewResponder> responder) override {
    // Recorded before any answer is chosen, so a request that gets none is counted as well: the
    // scripted page makes four requests and three are answered.
    requests.push_back(request);
    if (request.method == "OPTIONS") {
      responder->respond(response(200,
                                  {{"Access-Control-Allow-Origin", "https://app.quillmere.org"},
                                   {"Access-Control-Allow-Headers", "*"}},
                                  ""));
    } else if (request.method == "GET") {
      responder->respond(response(200, {{"Content-Type", "text/html"}}, "<p>placeholder</p>"));
    } else if (find_header(request.headers, "Shell-Invoke-Key") == kInvokeKey) {
      // The lambda holds its own share of the responder, which keeps it alive after this method
      // returns. The answer is given when dispatch runs the task, and so the log is expected to
      // show a deferral taken and completed for request 2.
      platform_.defer([responder] {
        responder->respond(response(200,
                                    {{"Content-Type", "application/json"},
                                     {"Shell-Response", "error"},
                                     {"Access-Control-Allow-Origin", "https://app.quillmere.org"}},
                                    "\"Command plugin:app|version not allowed by ACL\""));
      });
    }
  }
  void on_web_message(std::string text, std::string page_address) override {
    messages.emplace_back(std::move(text), std::move(page_address));
  }
  void on_close_requested() override { ++close_requests; }
  void on_new_window_requested(std::string address) override {
    new_windows.push_back(std::move(address));
  }
  void on_drag(const DragEvent&) override {}

  std::vector<HttpRequest> requests;
  std::vector<std::pair<std::string, std::string>> messages;
  std::vector<std::string> new_windows;
  int close_requests = 0;

 private:
  // Only a reference, so the platform must outlive the listener.
  PumpingPlatform& platform_;
};

// The expected log lines repeat these values, so a change here needs the same change there. The
// language, for instance, must come back as get_Language value="en-US".
WebviewCreateOptions main_window_options() {
  WebviewCreateOptions options;
  options.window_label = "main";
  options.webview_label = "main";
  // The folder name has letters outside ASCII, so the path must survive the way from wide text to
  // UTF-8 and back.
  options.profile_folder = FilePath(to_utf8(temp_path(L"Zo\u00EB\u4E2D\\org.quillmere.desk")));
  options.browser_arguments.text = kBrowserArguments;
  options.language = "en-US";
  // The order is red, green, blue, alpha, while the log puts alpha first: a=255 r=16 g=20 b=36.
  options.background = Colour{16, 20, 36, 255};
  options.colour_scheme = ColourScheme::kDark;
  // The order matters: the scripts must be registered as index 0 and 1 and run in that order. The
  // second leaves its flag at the default.
  options.scripts = {{std::string("const invokeKey = \"") + kInvokeKey + "\";", true},
                     {"/* second */"}};
  options.schemes = {"shell", "ipc"};
  options.start_address = kStartAddress;
  return options;
}

// Gives each test its own log, COM apartment, platform and listener. The tests keep runtimes,
// windows and web views as locals, so these are gone before TearDown leaves COM.
class WebView2RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side from sharing a log. Tests within
    // one process reuse the name, so a leftover file is deleted first.
    log_path_ = temp_path(L"quillmere-backend-" + std::to_wstring(GetCurrentProcessId()) + L".log");
    DeleteFileW(log_path_.c_str());
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_LOG", log_path_.c_str());
    // S_FALSE would mean that COM was already initialised on this thread, so comparing with S_OK
    // also catches an earlier test that did not balance its call.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_LOG", nullptr);
    // Cleared here and not in the tests, so that a failed assertion, which leaves the test early,
    // cannot pass its setting on to the next one.
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", nullptr);
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_REFUSE", nullptr);
    DeleteFileW(log_path_.c_str());
  }
  // Reads the file again on each call, so a result is a snapshot. Lines written later need another
  // call.
  std::vector<std::string> log_lines() const { return read_lines(log_path_); }

  // Creates the main window's web view and lets the scripted page play to its end.
  ::testing::AssertionResult play_page(WebView2Runtime& runtime, HiddenWindow& window,
                                       WebviewListener& listener,
                                       std::unique_ptr<Webview>& webview) {
    if (!runtime.available()) return ::testing::AssertionFailure() << "no runtime";
    auto created = runtime.create(window, main_window_options(), listener, platform_);
    if (!created) return ::testing::AssertionFailure() << created.error().message;
    // Handed to the caller before the wait, because the view has to live while the page plays and
    // is still used by the tests afterwards.
    webview = std::move(*created);
    // The page's end is seen only in the log, so the condition reads the whole file again on each
    // turn of the loop.
    if (!platform_.pump_until([&] { return find_line(log_lines(), "Page.Done") >= 0; })) {
      return ::testing::AssertionFailure() << "the page did not play to its end";
    }
    return ::testing::AssertionSuccess();
  }

  std::wstring log_path_;
  PumpingPlatform platform_;
  AnsweringListener listener_{platform_};
};

TEST_F(WebView2RuntimeTest, CreatesTheWebViewWithTheGivenValuesInOrderAndServesThePage) {
  WebView2Runtime runtime;
  HiddenWindow window;
  // Declared after the runtime and the window, so it is destroyed before both of them.
  std::unique_ptr<Webview> created;
  ASSERT_TRUE(play_page(runtime, window, listener_, created));

  // What the listener received, in the canonical form.
  ASSERT_EQ(listener_.requests.size(), 4U);
  EXPECT_EQ(listener_.requests[0].method, "OPTIONS");
  EXPECT_EQ(listener_.requests[0].url, "ipc://localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(find_header(listener_.requests[0].headers, "Access-Control-Request-Method"), "POST");
  EXPECT_EQ(listener_.requests[1].method, "POST");
  EXPECT_EQ(listener_.requests[1].url, "ipc://localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(find_header(listener_.requests[1].headers, "Shell-Invoke-Key"), kInvokeKey);
  EXPECT_EQ(find_header(listener_.requests[1].headers, "Content-Type"), "application/json");
  EXPECT_EQ(find_header(listener_.requests[1].headers, "Origin"), "https://app.quillmere.org");
  EXPECT_EQ(std::string(listener_.requests[1].body.begin(), listener_.requests[1].body.end()),
            "{}");
  EXPECT_NE(find_header(listener_.requests[2].headers, "Shell-Invoke-Key"), kInvokeKey);
  EXPECT_EQ(listener_.requests[3].method, "GET");
  EXPECT_EQ(listener_.requests[3].url, "shell://localhost/");
  ASSERT_EQ(listener_.messages.size(), 1U);
  EXPECT_THAT(listener_.messages[0].first, HasSubstr(kInvokeKey));
  // A message comes with the full page address, query included, unlike the Origin header above,
  // which has only scheme and host.
  EXPECT_EQ(listener_.messages[0].second, kStartAddress);
  EXPECT_THAT(listener_.new_windows, ::testing::ElementsAre("https://example.org/popup"));
  EXPECT_EQ(listener_.close_requests, 1);

  // Taken before the calls further down, so the check that Controller.Close is absent covers only
  // the time up to here.
  const std::vector<std::string> lines = log_lines();
  // Some orders here matter to the page: scripts must be registered and completed, and handlers
  // and filters added, before Navigate, or the page could start without its key or have its
  // requests go unserved. The userDataFolder entry ends at the opening quote because the path
  // depends on the machine's temp folder. A dark scheme is logged as value=2, a light one as
  // value=1.
  const std::vector<std::string> expected_in_order{
      "GetAvailableCoreWebView2BrowserVersionString browserExecutableFolder=null",
      "CreateCoreWebView2EnvironmentWithOptions browserExecutableFolder=null userDataFolder=\"",
      std::string("EnvironmentOptions.get_AdditionalBrowserArguments hr=0x00000000 value=\"") +
          kBrowserArguments + "\"",
      "EnvironmentOptions.get_Language hr=0x00000000 value=\"en-US\"",
      "EnvironmentOptions.get_AreBrowserExtensionsEnabled hr=0x00000000 value=0",
      "EnvironmentOptions.get_ScrollBarStyle hr=0x00000000 value=0",
      "EnvironmentCompleted hr=0x00000000",
      "Environment.CreateCoreWebView2ControllerOptions",
      "ControllerOptions.put_IsInPrivateModeEnabled value=0",
      "ControllerOptions.put_DefaultBackgroundColor a=255 r=16 g=20 b=36",
      "Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid class=\"Quillmere "
      "Webview Container\"",
      "ControllerCompleted hr=0x00000000",
      "Controller.get_CoreWebView2",
      "WebView.get_Profile",
      "Profile.put_PreferredColorScheme value=2",
      "Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36",
      "WebView.get_Settings",
      "Settings.put_IsStatusBarEnabled value=0",
      "Settings.put_AreDefaultContextMenusEnabled value=1",
      "Settings.put_IsZoomControlEnabled value=0",
      "Settings.put_AreDevToolsEnabled value=0",
      "Settings.put_IsScriptEnabled value=1",
      "Settings.put_IsGeneralAutofillEnabled value=1",
      "Settings.put_IsPinchZoomEnabled value=0",
      "Settings.put_IsSwipeNavigationEnabled value=0",
      "Settings.put_IsNonClientRegionSupportEnabled value=1",
      "WebView.add_WindowCloseRequested",
      "WebView.add_NewWindowRequested",
      "WebView.add_NavigationStarting",
      "WebView.add_ProcessFailed",
      "WebView.add_NavigationCompleted",
      std::string("WebView.AddScriptToExecuteOnDocumentCreated index=0 javaScript=\"const "
                  "invokeKey = \\\"") +
          kInvokeKey + "\\\";\"",
      "WebView.AddScriptToExecuteOnDocumentCreated index=1 javaScript=\"/* second */\"",
      "ScriptCompleted index=0 hr=0x00000000",
      "ScriptCompleted index=1 hr=0x00000000",
      "WebView.add_WebMessageReceived",
      "WebView.add_WebResourceRequested",
      "WebView.AddWebResourceRequestedFilterWithRequestSourceKinds "
      "uri=\"http://shell.localhost/*\" resourceContext=0 requestSourceKinds=0xFFFFFFFF",
      "WebView.AddWebResourceRequestedFilterWithRequestSourceKinds "
      "uri=\"http://ipc.localhost/*\" resourceContext=0 requestSourceKinds=0xFFFFFFFF",
      "Controller.add_GotFocus",
      "Controller.add_LostFocus",
      "WebView.Navigate uri=\"https://app.quillmere.org/?desktop=1\"",
      "Controller.put_IsVisible value=1",
      "Controller.MoveFocus reason=0",
      "Page.Start address=\"https://app.quillmere.org/?desktop=1\" "
      "origin=\"https://app.quillmere.org\" invokeKeyFound=1 scripts=2",
      "Page.RunScript index=0",
      "Page.RunScript index=1",
      "Page.Request id=1 method=\"OPTIONS\"",
      "Page.Response id=1 status=200 reason=\"OK\" "
      "headers=[\"Access-Control-Allow-Origin: https://app.quillmere.org\","
      "\"Access-Control-Allow-Headers: *\"] body=\"\"",
      "Page.Request id=2 method=\"POST\"",
      "ResourceArgs.GetDeferral id=2",
      "Deferral.Complete id=2",
      "Page.Response id=2 status=200 reason=\"OK\" headers=[\"Content-Type: application/json\","
      "\"Shell-Response: error\",\"Access-Control-Allow-Origin: https://app.quillmere.org\"] "
      "body=\"\\\"Command plugin:app|version not allowed by ACL\\\"\"",
      "Page.Request id=3 method=\"POST\"",
      "ResourceArgs.GetDeferral id=3",
      "Page.NoAnswer id=3",
      "Page.Request id=4 method=\"GET\" uri=\"http://shell.localhost/\"",
      "Page.Response id=4 status=200 reason=\"OK\" headers=[\"Content-Type: text/html\"] "
      "body=\"<p>placeholder</p>\"",
      "Page.WebMessage source=\"https://app.quillmere.org/?desktop=1\"",
      "Page.NewWindowRequested uri=\"https://example.org/popup\"",
      "NewWindowArgs.put_Handled value=1",
      "Page.NewWindowHandled handled=1",
      "Page.WindowClose",
      "Page.Done",
  };
  // The request for a new window is marked handled and passed to the listener, so the browser must
  // not open one itself.
  EXPECT_EQ(find_line(lines, "Page.NewWindowOpened"), -1);
  // An empty result means that nothing was missing. Otherwise it names the entry, and the whole
  // log is printed with it.
  ASSERT_EQ(first_missing_in_order(lines, expected_in_order), "") << "missing or out of order in:\n"
                                                                  << testing::joined_lines(lines);
  // Never written: accelerator keys (left on), password saving, the user agent (none given).
  for (const char* unwritten :
       {"Settings.put_AreBrowserAcceleratorKeysEnabled", "Settings.put_IsPasswordAutosaveEnabled",
        "Settings.put_UserAgent"}) {
    EXPECT_EQ(find_line(lines, unwritten), -1) << unwritten;
  }
  // The close request alone closes nothing: the host decides.
  EXPECT_EQ(find_line(lines, "Controller.Close"), -1);
  EXPECT_EQ(find_line(lines, "Unimplemented"), -1);

  // The host's calls afterwards: bounds, position, theme, script, then closing only the
  // container while the window stays.
  Webview& webview = *created;
  webview.set_bounds({0, 0, 800, 600});
  webview.notify_parent_moved();
  webview.set_colour_scheme(ColourScheme::kLight);
  webview.evaluate_script("window.__answer(1)");
  const HWND parent = static_cast<HWND>(window.native_handle());
  // The container is looked up through the parent because the Webview interface used here hands
  // out no window handle.
  const HWND container = GetWindow(parent, GW_CHILD);
  ASSERT_NE(container, nullptr);
  RECT container_rect{};
  GetClientRect(container, &container_rect);
  // The parent was made 1100 by 750, so 800 by 600 can only come from set_bounds resizing the
  // container itself.
  EXPECT_EQ(container_rect.right, 800);
  EXPECT_EQ(container_rect.bottom, 600);
  webview.close();
  // Checked without pumping in between: close must have destroyed the container by the time it
  // returns.
  EXPECT_FALSE(IsWindow(container));
  EXPECT_TRUE(IsWindow(parent));

  const std::vector<std::string> after = log_lines();
  const std::vector<std::string> later_in_order{
      "Controller.put_Bounds left=0 top=0 right=800 bottom=600",
      "Controller.NotifyParentWindowPositionChanged",
      "Profile.put_PreferredColorScheme value=1",
      "WebView.ExecuteScriptWithResult javaScript=\"window.__answer(1)\"",
      "WebView.remove_WindowCloseRequested",
      "WebView.remove_ProcessFailed",
      "WebView.remove_NavigationCompleted",
      "Controller.Close",
  };
  const long page_done = find_line(after, "Page.Done");
  // Guards the cast below, where -1 would turn into a huge start index.
  ASSERT_GE(page_done, 0);
  // The search starts at Page.Done, so that lines written while the view was being created cannot
  // stand in for the later calls.
  EXPECT_EQ(first_missing_in_order(after, later_in_order, static_cast<std::size_t>(page_done)), "")
      << "missing or out of order";
}

TEST_F(WebView2RuntimeTest, AnEndedBrowserIsMadeAgainInTheSameContainerWithTheThemeOfTheMoment) {
  // The idle page only starts and makes no requests of its own, which leaves the log to the
  // browser's end and the second creation.
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PAGE", L"idle");
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED", L"0");
  WebView2Runtime runtime;
  HiddenWindow window;
  ASSERT_TRUE(runtime.available());
  auto created = runtime.create(window, main_window_options(), listener_, platform_);
  ASSERT_TRUE(created.has_value()) << created.error().message;
  const auto window_handle = static_cast<HWND>(window.native_handle());
  // Kept to compare with the child found after the new view is made, since the container must be
  // the same window and not a similar one.
  const HWND container = FindWindowExW(window_handle, nullptr, nullptr, nullptr);
  (*created)->set_bounds({0, 0, 800, 600});
  // The window's theme changes from the dark one it started with before the browser ends.
  (*created)->set_colour_scheme(ColourScheme::kLight);
  // Counts page starts in a fresh reading of the log. The first view's page gives one, and the
  // page of the view made after the browser ended gives the second.
  const auto pages_started = [&] {
    const std::vector<std::string> lines = log_lines();
    return std::ranges::count_if(
        lines, [](const std::string& line) { return line.starts_with("Page.Idle "); });
  };
  // The view is made again while this loop dispatches, and no call from the test asks for it.
  ASSERT_TRUE(platform_.pump_until([&] { return pages_started() == 2; }))
      << testing::joined_lines(log_lines());
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PAGE", nullptr);
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED", nullptr);

  const std::vector<std::string> lines = log_lines();
  const long failed = find_line(lines, "Page.ProcessFailed kind=0");
  // As above, -1 must not reach the cast to an unsigned start index.
  ASSERT_GE(failed, 0);
  // The old view is taken down before the new one is made. The options still say dark and hold no
  // bounds, so value=1 and 800 by 600 show that the last set_colour_scheme and set_bounds are
  // applied again. Starting at the failure line leaves the first creation out.
  EXPECT_EQ(first_missing_in_order(
                lines,
                {"WebView.remove_ProcessFailed", "Controller.Close",
                 "Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid "
                 "class=\"Quillmere Webview Container\"",
                 "Controller.get_CoreWebView2", "Profile.put_PreferredColorScheme value=1",
                 "WebView.Navigate uri=\"https://app.quillmere.org/?desktop=1\"",
                 "Controller.put_Bounds left=0 top=0 right=800 bottom=600"},
                static_cast<std::size_t>(failed)),
            "")
      << testing::joined_lines(lines);
  // In the same container, the window's only child.
  EXPECT_EQ(FindWindowExW(window_handle, nullptr, nullptr, nullptr), container);
  // Looks for a sibling after the container. Null means that no second container was added.
  EXPECT_EQ(FindWindowExW(window_handle, container, nullptr, nullptr), nullptr);
  (*created)->close();
  EXPECT_FALSE(IsWindow(container));
}

TEST_F(WebView2RuntimeTest, FailuresAreWebView2Errors) {
  // A failing controller options object is no missing interface: nothing is made without
  // the options. A failed script registration leaves the page without its bridge.
  const std::pair<const wchar_t*, const char*> failures[] = {
      {L"environment", "CreateCoreWebView2EnvironmentWithOptions failed: "},
      {L"controller-options", "CreateCoreWebView2ControllerOptions failed: "},
      {L"controller", "CreateCoreWebView2Controller failed: "},
      {L"script", "AddScriptToExecuteOnDocumentCreated failed: "},
  };
  for (const auto& [step, text] : failures) {
    SCOPED_TRACE(to_utf8(step));
    // The checks for absent lines must see this round alone, so each round starts without a log.
    DeleteFileW(log_path_.c_str());
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", step);
    WebView2Runtime runtime;
    // These failures come after the version check, so the runtime still counts as available and it
    // is create that must report them.
    ASSERT_TRUE(runtime.available());
    HiddenWindow window;
    auto created = runtime.create(window, main_window_options(), listener_, platform_);
    ASSERT_FALSE(created.has_value());
    EXPECT_THAT(created.error().message, StartsWith(std::string("WebView2 error: ") + text));
    const std::vector<std::string> lines = log_lines();
    // The word parentWindow matters: without it the entry would also match the ControllerOptions
    // call, which is made in these rounds. This shows that there is no falling back to the plain
    // call when the options fail, unlike when their interface is refused.
    EXPECT_EQ(find_line(lines, "Environment.CreateCoreWebView2Controller parentWindow"), -1);
    EXPECT_EQ(find_line(lines, "WebView.Navigate"), -1);
  }
}

TEST_F(WebView2RuntimeTest, ARequestWhoseAnswerCannotBeMadeIsAnswered500) {
  // Makes the creation of a response fail once. The answers to requests 2 and 4 then go through
  // with status 200.
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", L"response");
  WebView2Runtime runtime;
  HiddenWindow window;
  std::unique_ptr<Webview> created;
  ASSERT_TRUE(play_page(runtime, window, listener_, created));
  const std::vector<std::string> lines = log_lines();
  // The first answer (the preflight's) cannot be made; the page still gets one, and the
  // later ones are the host's own.
  EXPECT_EQ(
      first_missing_in_order(
          lines, {"Environment.CreateWebResourceResponse hr=0x8007000E",
                  "Page.Response id=1 status=500 reason=\"Internal Server Error\" "
                  "headers=[\"Content-Type: text/plain\"] body=\"the answer could not be made\"",
                  "Page.Response id=2 status=200 reason=\"OK\"",
                  "Page.Response id=4 status=200 reason=\"OK\""}),
      "")
      << testing::joined_lines(lines);
  EXPECT_EQ(find_line(lines, "Page.NoResponse"), -1);
}

TEST_F(WebView2RuntimeTest, ANewWindowThatCannotBeMarkedHandledOpensNothingAndIsReported) {
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", L"handled");
  // Declared before the runtime, whose callback writes to it, so it is still there when the
  // runtime is destroyed.
  std::vector<std::string> error_lines;
  WebView2Runtime runtime([&](std::string_view line) { error_lines.emplace_back(line); });
  HiddenWindow window;
  std::unique_ptr<Webview> created;
  ASSERT_TRUE(play_page(runtime, window, listener_, created));
  // Closed before the log is read, so that Controller.Close is in it and the check on the deferral
  // covers the closing too.
  created->close();
  const std::vector<std::string> lines = log_lines();
  // When put_Handled fails, the backend takes a deferral instead and never completes it. The
  // request stays waiting until the view is closed, which keeps the browser from opening a window.
  EXPECT_EQ(first_missing_in_order(
                lines, {"NewWindowArgs.put_Handled value=1", "NewWindowArgs.GetDeferral",
                        "Page.NewWindowWaiting", "Controller.Close"}),
            "")
      << testing::joined_lines(lines);
  EXPECT_EQ(find_line(lines, "Page.NewWindowOpened"), -1) << testing::joined_lines(lines);
  EXPECT_EQ(find_line(lines, "NewWindowDeferral.Complete"), -1);
  // Exactly one report, ending in a newline of its own, so the callback can write the text out as
  // it comes.
  ASSERT_EQ(error_lines.size(), 1U);
  EXPECT_THAT(error_lines[0], StartsWith("WebView2 error: put_Handled failed: "));
  EXPECT_TRUE(error_lines[0].ends_with("\n"));
  // The host still learns the address although the request could not be marked.
  EXPECT_THAT(listener_.new_windows, ::testing::ElementsAre("https://example.org/popup"));
}

TEST_F(WebView2RuntimeTest, AnOlderRuntimeGetsTheFallbacksAndThePageItsAnswers) {
  struct OlderRuntime {
    const wchar_t* refused;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Some features have a substitute and others are dropped. Without ICoreWebView2_21 the script
  // runs through ExecuteScript, while without ICoreWebView2_13 no colour scheme is set at all.
  // Without ICoreWebView2Environment10 the controller is made by the plain call and no options
  // object is touched, so the background colour is set on the controller alone.
  const OlderRuntime cases[] = {
      {L"ICoreWebView2_22",
       {"WebView.AddWebResourceRequestedFilter uri=\"http://shell.localhost/*\" resourceContext=0",
        "WebView.AddWebResourceRequestedFilter uri=\"http://ipc.localhost/*\" resourceContext=0"},
       {"WebView.AddWebResourceRequestedFilterWithRequestSourceKinds"}},
      {L"ICoreWebView2_21",
       {"WebView.ExecuteScript javaScript=\"window.__answer(1)\""},
       {"WebView.ExecuteScriptWithResult"}},
      {L"ICoreWebView2_13",
       {"Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36"},
       {"WebView.get_Profile", "Profile.put_PreferredColorScheme"}},
      {L"ICoreWebView2Environment10",
       {"Environment.CreateCoreWebView2Controller parentWindow=valid",
        "Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36"},
       {"Environment.CreateCoreWebView2ControllerOptions", "ControllerOptions."}},
      {L"ICoreWebView2ControllerOptions3",
       {"ControllerOptions.put_IsInPrivateModeEnabled value=0",
        "Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid",
        "Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36"},
       {"ControllerOptions.put_DefaultBackgroundColor"}},
      {L"ICoreWebView2Settings9",
       {"Settings.put_IsSwipeNavigationEnabled value=0"},
       {"Settings.put_IsNonClientRegionSupportEnabled"}},
  };
  for (const OlderRuntime& older : cases) {
    SCOPED_TRACE(to_utf8(older.refused));
    // Lines from an earlier round would break the checks for absent lines, so the log starts anew.
    DeleteFileW(log_path_.c_str());
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_REFUSE", older.refused);
    WebView2Runtime runtime;
    HiddenWindow window;
    // A listener for each round, so that requests and messages do not pile up. It is declared
    // before the view and so outlives it.
    AnsweringListener listener(platform_);
    std::unique_ptr<Webview> created;
    ASSERT_TRUE(play_page(runtime, window, listener, created));
    // Needed for the ICoreWebView2_21 round, as the page alone never leads the host to run a
    // script.
    created->evaluate_script("window.__answer(1)");
    created->close();
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_REFUSE", nullptr);

    const std::vector<std::string> lines = log_lines();
    // Proves that the backend really asked for the interface and was refused. With a misspelt name
    // nothing would be refused and the round would test an up-to-date runtime.
    EXPECT_GE(find_line(lines, "Refused object="), 0) << testing::joined_lines(lines);
    for (const std::string& present : older.present) {
      EXPECT_GE(find_line(lines, present), 0) << present << " in:\n"
                                              << testing::joined_lines(lines);
    }
    for (const std::string& absent : older.absent) {
      EXPECT_EQ(find_line(lines, absent), -1) << absent;
    }
    // The page still gets its answers.
    EXPECT_EQ(first_missing_in_order(
                  lines, {"Page.Start address=\"https://app.quillmere.org/"
                          "?desktop=1\" origin=\"https://app.quillmere.org\" "
                          "invokeKeyFound=1 scripts=2",
                          "Page.Response id=1 status=200", "Page.Response id=2 status=200",
                          "Page.NoAnswer id=3", "Page.Response id=4 status=200",
                          "Page.NewWindowHandled handled=1", "Page.Done"}),
              "")
        << testing::joined_lines(lines);
    EXPECT_EQ(find_line(lines, "Unimplemented"), -1);
  }
}

TEST_F(WebView2RuntimeTest, TheRuntimesChildWindowGetsTheHostsDropTarget) {
  // The fixture has already initialised COM on this thread, for which S_FALSE is a success as
  // well, hence SUCCEEDED. It is balanced by OleUninitialize at the end.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));  // drop targets need OLE, not only COM
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PAGE", L"idle");
  std::vector<std::string> error_lines;
  {
    // The inner block destroys the runtime, the window and the view while OLE is still
    // initialised, since drop targets must be revoked before OleUninitialize.
    WebView2Runtime runtime([&](std::string_view line) { error_lines.emplace_back(line); });
    ASSERT_TRUE(runtime.available());
    HiddenWindow window;
    WebviewCreateOptions options = main_window_options();
    options.drag_drop = true;
    auto created = runtime.create(window, options, listener_, platform_);
    ASSERT_TRUE(created.has_value()) << created.error().message;
    // There are two levels: the host's container is a child of the window, and the runtime's own
    // window is a child of the container.
    const HWND container = GetWindow(static_cast<HWND>(window.native_handle()), GW_CHILD);
    const HWND child = FindWindowExW(container, nullptr, L"QuillmereFakeWebViewChild", nullptr);
    ASSERT_NE(child, nullptr);
    const std::vector<std::string> lines = log_lines();
    // The runtime's own target (which would navigate to a dropped file) is gone, and a target
    // is registered on the window: ours.
    EXPECT_EQ(first_missing_in_order(lines, {"RuntimeChildWindow.RegisterDragDrop hr=0x00000000",
                                             "RuntimeDropTarget.Released"}),
              "")
        << testing::joined_lines(lines);
    // A window can have one drop target, so the refused registration shows that one is present.
    // The log lines above show that it is no longer the runtime's.
    auto* probe = new FileDropTarget(container, [](const DragEvent&) {});
    EXPECT_EQ(RegisterDragDrop(child, probe), DRAGDROP_E_ALREADYREGISTERED);
    // The refused registration kept no reference, so this gives up the test's own.
    probe->Release();
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(error_lines.empty()) << error_lines.front();
    (*created)->close();
  }
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_PAGE", nullptr);
  OleUninitialize();
}

TEST_F(WebView2RuntimeTest, AMissingRuntimeIsReportedOnce) {
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", L"version");
  WebView2Runtime runtime;
  // Asked twice on the same object: the negative answer must be remembered, with one version query
  // in the log for both calls.
  EXPECT_FALSE(runtime.available());
  EXPECT_FALSE(runtime.available());
  const std::vector<std::string> lines = log_lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.starts_with("GetAvailableCoreWebView2BrowserVersionString");
                          }),
            1);
}

TEST_F(WebView2RuntimeTest, GivesUpWhenTheLoopStopsWhileWaiting) {
  WebView2Runtime runtime;
  ASSERT_TRUE(runtime.available());
  HiddenWindow window;
  // available is given no platform, so the first wait counted is the one inside create.
  platform_.stop_at_wait_ = 1;
  auto created = runtime.create(window, main_window_options(), listener_, platform_);
  // The wait returns false at once, and create must turn that into an error and not go on with an
  // environment it never received.
  ASSERT_FALSE(created.has_value());
  EXPECT_THAT(created.error().message, StartsWith("WebView2 error: "));
}

TEST_F(WebView2RuntimeTest, AWindowClosedWhileTheEnvironmentIsMadeGetsNoWebView) {
  WebView2Runtime runtime;
  ASSERT_TRUE(runtime.available());
  HiddenWindow window;
  // The close request arrives while the backend waits for the environment.
  PostMessageW(static_cast<HWND>(window.native_handle()), WM_CLOSE, 0, 0);
  // The waiting WM_CLOSE is dispatched by the pumping inside create, and the default handling
  // destroys the window. When the environment is ready there is no parent left to put a container
  // in.
  auto created = runtime.create(window, main_window_options(), listener_, platform_);
  ASSERT_FALSE(created.has_value());
  EXPECT_THAT(created.error().message, StartsWith("WebView2 error: "));
  // Ends before any argument, so it rules out the plain call as well as the ControllerOptions and
  // WithOptions ones, whose names begin the same way.
  EXPECT_EQ(find_line(log_lines(), "Environment.CreateCoreWebView2Controller"), -1);
}

}  // namespace
}  // namespace quillmere
