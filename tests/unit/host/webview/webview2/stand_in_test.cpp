// Drives the stand-in WebView2Loader.dll through our declarations as a minimal host would,
// and checks what it logged. The stand-in sits beside this test program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/win32/wide_text.h"
#include "host/webview/webview2/com_handler.h"
#include "host/webview/webview2/environment_options.h"
#include "host/webview/webview2/webview2_loader.h"
#include "unit/host/webview/webview2/stand_in_log.h"

namespace quillmere {
namespace {

using Microsoft::WRL::ComPtr;
using testing::find_line;
using testing::first_missing_in_order;
using ::testing::HasSubstr;
using testing::read_lines;
using testing::temp_path;

constexpr char kLogVariable[] = "QUILLMERE_FAKE_WEBVIEW2_LOG";
constexpr wchar_t kStartAddress[] = L"https://app.quillmere.org/?desktop=1";
// Reaches the page only inside the bridge script. Finding it again in a request header shows that
// the script was taken up.
constexpr wchar_t kInvokeKey[] = L"test-invoke-key";

std::wstring read_text(const std::function<HRESULT(LPWSTR*)>& getter) {
  LPWSTR value = nullptr;
  if (FAILED(getter(&value)) || value == nullptr) return L"<none>";
  std::wstring text(value);
  CoTaskMemFree(value);
  return text;
}

// What create_environment brings back. The two fields are separate because a completion may carry
// a failure code and no environment.
struct EnvironmentResult {
  HRESULT result = E_PENDING;  // still pending when the stand-in never completed
  ComPtr<ICoreWebView2Environment> environment;
};

// Gives each test its own log, a single-threaded apartment and a message pump. Members are used
// from the test's thread only, so later_ needs no lock.
class StandIn : public ::testing::Test {
 protected:
  // The process id in the file name keeps test programs running at the same time out of each
  // other's logs. Tests within one process share the name, which is why the file is also deleted
  // before and after each.
  void SetUp() override {
    log_path_ =
        temp_path(L"quillmere-stand-in-" + std::to_wstring(GetCurrentProcessId()) + L".log");
    DeleteFileW(log_path_.c_str());
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_LOG", log_path_.c_str());
    // S_OK is required exactly: S_FALSE would mean that COM was already initialized on this
    // thread. The apartment is single-threaded, and the log is later checked for "apartment=STA".
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  }

  // Runs after the test body's locals are destroyed, so their ComPtrs have been released before
  // COM goes down. The variables belong to the whole process; a failure requested by one test
  // would otherwise carry over into the next.
  void TearDown() override {
    CoUninitialize();
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_LOG", nullptr);
    SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", nullptr);
    DeleteFileW(log_path_.c_str());
  }

  // Dispatches window messages (and our own queued work) until `done` holds. The limit only
  // keeps a broken stand-in from hanging the test run.
  bool pump_until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before anything is dispatched, so a wait that is already satisfied
    // returns true without running a handler.
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      MSG message;
      // Completions and events reach our handlers from inside this dispatch, which is why they
      // never run while the test is merely making calls.
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      // Work queued by a handler runs here, after that handler has returned. Each task leaves the
      // queue before it runs, so it may queue another, which this same loop then picks up.
      while (!later_.empty()) {
        auto task = std::move(later_.front());
        later_.pop_front();
        task();
      }
      // Sleeps until a message arrives, but 20 ms at most: a condition such as a new log line
      // isn't necessarily announced by a message to this thread.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
  }

  std::vector<std::string> log_lines() const { return read_lines(log_path_); }

  // Creates an environment with no options and no folder and waits for its completion.
  EnvironmentResult create_environment(const WebView2Loader& loader) {
    // The handler writes into this local by reference, which works because the function stays in
    // the pump until the completion has come.
    EnvironmentResult outcome;
    const auto handler =
        make_com_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
            [&](HRESULT result, ICoreWebView2Environment* created) {
              outcome.result = result;
              // The pointer is only lent for the length of the call; assigning it to the ComPtr
              // adds the reference that keeps the environment.
              outcome.environment = created;
              return S_OK;
            });
    // A request refused at once has no completion to wait for. Then, as after a timeout, the
    // result remains E_PENDING, which callers check first.
    if (loader.create_environment({}, nullptr, handler.Get())) {
      pump_until([&] { return outcome.result != E_PENDING; });
    }
    return outcome;
  }

  std::wstring log_path_;
  // Work that handlers postpone; pump_until runs it in the order it was queued.
  std::deque<std::function<void()>> later_;
};

TEST_F(StandIn, LoaderFindsItBesideTheProgramAndReportsItsVersion) {
  auto loader = WebView2Loader::load();
  ASSERT_TRUE(loader.has_value()) << loader.error().message;
  const auto version = loader->browser_version();
  ASSERT_TRUE(version.has_value()) << version.error().message;
  EXPECT_EQ(*version, "146.0.3848.0");
  // The match is exact: loading logs nothing, and asking for the version makes a single call with
  // no browser folder.
  EXPECT_THAT(log_lines(), ::testing::ElementsAre("GetAvailableCoreWebView2BrowserVersionString "
                                                  "browserExecutableFolder=null"));
}

// Only the version query is made to fail, so loading still succeeds and the error comes from
// browser_version.
TEST_F(StandIn, AMissingRuntimeIsAWebView2Error) {
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", L"version");
  auto loader = WebView2Loader::load();
  ASSERT_TRUE(loader.has_value()) << loader.error().message;
  const auto version = loader->browser_version();
  ASSERT_FALSE(version.has_value());
  EXPECT_TRUE(version.error().message.starts_with("WebView2 error: ")) << version.error().message;
  // 0x80070002 is ERROR_FILE_NOT_FOUND (2) wrapped as an HRESULT; the message has to keep the
  // code.
  EXPECT_THAT(version.error().message, HasSubstr("(0x80070002)"));
}

// The failure comes as the handler's result, not from the call that starts the creation, so the
// host must be ready for it in both places.
TEST_F(StandIn, AFailingEnvironmentArrivesThroughTheHandler) {
  SetEnvironmentVariableW(L"QUILLMERE_FAKE_WEBVIEW2_FAIL", L"environment");
  auto loader = WebView2Loader::load();
  ASSERT_TRUE(loader.has_value()) << loader.error().message;
  const EnvironmentResult outcome = create_environment(*loader);
  // Separates a completion that reports failure from one that never came, which would leave
  // E_PENDING.
  ASSERT_NE(outcome.result, E_PENDING);
  EXPECT_EQ(outcome.result, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(outcome.environment, nullptr);
  const std::vector<std::string> lines = log_lines();
  ASSERT_FALSE(lines.empty());
  // No user data folder is passed as empty text.
  EXPECT_THAT(lines[0], HasSubstr("userDataFolder=\"\""));
}

TEST_F(StandIn, AnUnexpectedCallIsLoggedWithItsSlot) {
  auto loader = WebView2Loader::load();
  ASSERT_TRUE(loader.has_value()) << loader.error().message;
  const EnvironmentResult outcome = create_environment(*loader);
  ASSERT_NE(outcome.result, E_PENDING);
  ASSERT_NE(outcome.environment, nullptr);
  ComPtr<ICoreWebView2Environment7> environment7;
  ASSERT_EQ(outcome.environment.As(&environment7), S_OK);
  LPWSTR folder = nullptr;
  EXPECT_EQ(environment7->get_UserDataFolder(&folder), E_NOTIMPL);
  // Slots count from 0: three for IUnknown, five for the first environment interface (3 to 7),
  // then 8 for version 2, 9 and 10 for 3, 11 for 4, 12 and 13 for 5, 14 for 6. The first method of
  // version 7 is therefore 15.
  EXPECT_THAT(log_lines(), ::testing::Contains("Unimplemented object=Environment slot=15"));
}

// A copy of everything the test checks in a request, so that it can be examined long after the
// event's arguments are gone.
struct SeenRequest {
  std::wstring method;
  std::wstring uri;
  std::vector<std::pair<std::wstring, std::wstring>> headers;
  std::string body;

  // Compares names exactly, case included, and returns the first match. The "<missing>" text can't
  // equal the invoke key, so a request without that header counts as having a wrong one.
  std::wstring header(const std::wstring& name) const {
    for (const auto& [key, value] : headers) {
      if (key == name) return value;
    }
    return L"<missing>";
  }
};

SeenRequest read_request(ICoreWebView2WebResourceRequestedEventArgs* args) {
  SeenRequest seen;
  ComPtr<ICoreWebView2WebResourceRequest> request;
  args->get_Request(&request);
  seen.method = read_text([&](LPWSTR* v) { return request->get_Method(v); });
  seen.uri = read_text([&](LPWSTR* v) { return request->get_Uri(v); });
  ComPtr<ICoreWebView2HttpRequestHeaders> headers;
  request->get_Headers(&headers);
  ComPtr<ICoreWebView2HttpHeadersCollectionIterator> iterator;
  headers->GetIterator(&iterator);
  BOOL has_current = FALSE;
  // A new iterator already stands on the first header, so the loop asks whether there is one
  // before it moves. MoveNext writes the same flag, and a request without headers skips the body.
  for (iterator->get_HasCurrentHeader(&has_current); has_current;
       iterator->MoveNext(&has_current)) {
    LPWSTR name = nullptr;
    LPWSTR value = nullptr;
    iterator->GetCurrentHeader(&name, &value);
    // The pair stores copies, which must be made before the two strings are freed.
    seen.headers.emplace_back(name, value);
    CoTaskMemFree(name);
    CoTaskMemFree(value);
  }
  ComPtr<IStream> content;
  request->get_Content(&content);
  // A request without a body may have no stream at all; its body then stays empty.
  if (content != nullptr) {
    char buffer[256];
    ULONG read = 0;
    // The end shows as zero bytes read, not as a failure code. For the body "{}" the first read
    // appends 2 bytes and the next gives 0; longer bodies arrive in pieces of up to 256.
    while (SUCCEEDED(content->Read(buffer, sizeof buffer, &read)) && read > 0) {
      seen.body.append(buffer, read);
    }
  }
  return seen;
}

// Walks through a host's whole start in the order the log must show: environment, controller,
// settings, handlers, script, navigation. Handlers and filters are registered before Navigate,
// since the scripted page begins to raise events soon after it. The handlers capture locals by
// reference, so the pumping has to end before this body does.
TEST_F(StandIn, AMinimalHostSeesTheScriptedPage) {
  auto loader = WebView2Loader::load();
  ASSERT_TRUE(loader.has_value()) << loader.error().message;

  // Environment, awaited by pumping messages.
  EnvironmentOptionValues values;
  values.additional_browser_arguments = L"--one --two";
  values.language = L"en-US";
  const auto options = EnvironmentOptions::create(values);
  ComPtr<ICoreWebView2Environment> environment;
  bool environment_done = false;
  const auto environment_handler =
      make_com_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
          [&](HRESULT result, ICoreWebView2Environment* created) {
            EXPECT_EQ(result, S_OK);
            environment = created;
            environment_done = true;
            return S_OK;
          });
  // The folder name has characters outside ASCII, so a conversion through a code page would show
  // in the log.
  const std::wstring profile = temp_path(L"Zo\u00EB\u4E2D\\org.quillmere.desk");
  ASSERT_TRUE(loader->create_environment(FilePath(to_utf8(profile)), options.Get(),
                                         environment_handler.Get()));
  EXPECT_FALSE(environment_done) << "completed inside the call";
  ASSERT_TRUE(pump_until([&] { return environment_done; }));
  ASSERT_NE(environment, nullptr);

  // Controller with options on a container window.
  // A message-only window: the stand-in needs a window, not a display.
  const HWND container = CreateWindowExW(0, L"STATIC", L"container", 0, 0, 0, 400, 300,
                                         HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  // Controllers with options are created through version 10 of the environment interface, which is
  // reached by querying the first one.
  ComPtr<ICoreWebView2Environment10> environment10;
  ASSERT_EQ(environment.As(&environment10), S_OK);
  ComPtr<ICoreWebView2ControllerOptions> controller_options;
  ASSERT_EQ(environment10->CreateCoreWebView2ControllerOptions(&controller_options), S_OK);
  controller_options->put_IsInPrivateModeEnabled(FALSE);
  ComPtr<ICoreWebView2ControllerOptions3> controller_options3;
  ASSERT_EQ(controller_options.As(&controller_options3), S_OK);
  // The fields are alpha, red, green, blue; the log must show a=255 r=16 g=20 b=36. A struct
  // passed by value also tests that our declaration agrees on its layout.
  controller_options3->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{255, 16, 20, 36});
  ComPtr<ICoreWebView2Controller> controller;
  bool controller_done = false;
  const auto controller_handler =
      make_com_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
          [&](HRESULT result, ICoreWebView2Controller* created) {
            EXPECT_EQ(result, S_OK);
            controller = created;
            controller_done = true;
            return S_OK;
          });
  ASSERT_EQ(environment10->CreateCoreWebView2ControllerWithOptions(
                container, controller_options.Get(), controller_handler.Get()),
            S_OK);
  EXPECT_FALSE(controller_done) << "completed inside the call";
  ASSERT_TRUE(pump_until([&] { return controller_done; }));
  ASSERT_NE(controller, nullptr);

  // The web view, its profile, background and settings.
  ComPtr<ICoreWebView2> webview;
  ASSERT_EQ(controller->get_CoreWebView2(&webview), S_OK);
  ComPtr<ICoreWebView2_13> webview13;
  ASSERT_EQ(webview.As(&webview13), S_OK);
  ComPtr<ICoreWebView2Profile> profile_object;
  ASSERT_EQ(webview13->get_Profile(&profile_object), S_OK);
  profile_object->put_PreferredColorScheme(COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK);
  ComPtr<ICoreWebView2Controller2> controller2;
  ASSERT_EQ(controller.As(&controller2), S_OK);
  // The same colour again, now on the finished controller. The log expects both calls, one before
  // the creation and one after.
  controller2->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{255, 16, 20, 36});
  ComPtr<ICoreWebView2Settings> settings;
  ASSERT_EQ(webview->get_Settings(&settings), S_OK);
  settings->put_IsStatusBarEnabled(FALSE);
  ComPtr<ICoreWebView2Settings9> settings9;
  ASSERT_EQ(settings.As(&settings9), S_OK);
  settings9->put_IsNonClientRegionSupportEnabled(TRUE);

  // Page rules and the transport.
  bool close_requested = false;
  // Shared by all registrations, each overwriting the last. That is enough because the test
  // removes no handler.
  EventRegistrationToken token{};
  webview->add_WindowCloseRequested(
      make_com_handler<ICoreWebView2WindowCloseRequestedEventHandler>([&](ICoreWebView2*,
                                                                          IUnknown*) {
        close_requested = true;
        // Closes from within the event, so the log must show Controller.Close between
        // Page.WindowClose and Page.Done. The ComPtr itself stays set until the test ends.
        controller->Close();
        return S_OK;
      }).Get(),
      &token);
  std::wstring new_window_uri;
  webview->add_NewWindowRequested(
      make_com_handler<ICoreWebView2NewWindowRequestedEventHandler>(
          [&](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
            new_window_uri = read_text([&](LPWSTR* v) { return args->get_Uri(v); });
            // Marks the request as dealt with by the host, so the runtime opens no window of its
            // own. The setter's result becomes the handler's result.
            return args->put_Handled(TRUE);
          })
          .Get(),
      &token);
  std::wstring script_id;
  const std::wstring bridge_script = std::wstring(L"const invokeKey = \"") + kInvokeKey + L"\";";
  ASSERT_EQ(webview->AddScriptToExecuteOnDocumentCreated(
                bridge_script.c_str(),
                make_com_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
                    [&](HRESULT, LPCWSTR id) {
                      // Copies the id, which is only lent for the call. A non-empty script_id also
                      // serves as the sign that registration has completed.
                      script_id = id;
                      return S_OK;
                    })
                    .Get()),
            S_OK);
  EXPECT_TRUE(script_id.empty()) << "completed inside the call";
  std::wstring message_source;
  std::wstring message_text;
  webview->add_WebMessageReceived(
      make_com_handler<ICoreWebView2WebMessageReceivedEventHandler>(
          [&](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
            message_source = read_text([&](LPWSTR* v) { return args->get_Source(v); });
            message_text = read_text([&](LPWSTR* v) { return args->TryGetWebMessageAsString(v); });
            return S_OK;
          })
          .Get(),
      &token);

  std::vector<SeenRequest> requests;
  // Holds references to deferrals that are never completed, so the request stays open instead of
  // ending when the handler returns.
  std::vector<ComPtr<ICoreWebView2Deferral>> unanswered;
  // Builds a response and attaches it to the event's arguments. Queued work uses this lambda by
  // reference, so it has to outlive the last pump_until.
  const auto respond = [&](ICoreWebView2WebResourceRequestedEventArgs* args, int status,
                           const std::string& body, LPCWSTR headers) {
    ComPtr<IStream> content;
    // SHCreateMemStream returns a stream that already carries a reference for the caller. Attach
    // takes it over, while a plain assignment would add a second one and leak the stream. The
    // bytes are copied, so the body may be a temporary.
    content.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()),
                                     static_cast<UINT>(body.size())));
    ComPtr<ICoreWebView2WebResourceResponse> response;
    environment->CreateWebResourceResponse(content.Get(), status, L"OK", headers, &response);
    args->put_Response(response.Get());
  };
  webview->add_WebResourceRequested(
      make_com_handler<ICoreWebView2WebResourceRequestedEventHandler>(
          [&](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            requests.push_back(read_request(args));
            // Refers into the vector and is valid only until the next push_back, so the queued
            // task below must not use it.
            const SeenRequest& seen = requests.back();
            // A preflight names the custom header but doesn't carry its value, so it has to be
            // answered before the key is looked at.
            if (seen.method == L"OPTIONS") {
              respond(args, 200, "", L"Access-Control-Allow-Headers: *");
            } else if (seen.method == L"GET") {
              respond(args, 200, "<p>placeholder</p>", L"Content-Type: text/html");
            } else if (seen.header(L"Shell-Invoke-Key") == kInvokeKey) {
              // Answered later, as an answer produced elsewhere would be.
              ComPtr<ICoreWebView2Deferral> deferral;
              // Must be taken before the handler returns; without it the request would go on with
              // whatever response is set at that moment.
              args->GetDeferral(&deferral);
              // Adds a reference, since the arguments are otherwise only lent for the call and the
              // task runs after it.
              ComPtr<ICoreWebView2WebResourceRequestedEventArgs> kept(args);
              // Copies the two ComPtrs, so the task itself keeps the arguments and the deferral
              // alive.
              later_.push_back([=, &respond] {
                // The response has to be in place before Complete, which lets the request
                // continue.
                respond(kept.Get(), 200, "\"refused\"", L"Shell-Response: error");
                deferral->Complete();
              });
            } else {
              ComPtr<ICoreWebView2Deferral> deferral;
              args->GetDeferral(&deferral);
              unanswered.push_back(deferral);  // a wrong key gets no answer at all
            }
            return S_OK;
          })
          .Get(),
      &token);
  ComPtr<ICoreWebView2_22> webview22;
  ASSERT_EQ(webview.As(&webview22), S_OK);
  // Without a matching filter the runtime doesn't raise WebResourceRequested, so each host the
  // page calls needs its own. All source kinds are asked for, logged as 0xFFFFFFFF.
  for (const wchar_t* filter : {L"http://ipc.localhost/*", L"http://shell.localhost/*"}) {
    webview22->AddWebResourceRequestedFilterWithRequestSourceKinds(
        filter, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
        COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
  }

  std::wstring navigation_uri;
  webview->add_NavigationStarting(
      make_com_handler<ICoreWebView2NavigationStartingEventHandler>(
          [&](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
            navigation_uri = read_text([&](LPWSTR* v) { return args->get_Uri(v); });
            return S_OK;
          })
          .Get(),
      &token);
  int focus_reports = 0;
  controller->add_GotFocus(
      make_com_handler<ICoreWebView2FocusChangedEventHandler>([&](ICoreWebView2Controller*,
                                                                  IUnknown*) {
        ++focus_reports;
        return S_OK;
      }).Get(),
      &token);

  // The runtime applies a script only once its registration has completed.
  ASSERT_TRUE(pump_until([&] { return !script_id.empty(); }));
  ASSERT_EQ(webview->Navigate(kStartAddress), S_OK);
  // As with the creations, the event may only come once messages are pumped; so must the focus
  // report below.
  EXPECT_TRUE(navigation_uri.empty()) << "navigation started inside the call";
  controller->put_IsVisible(TRUE);
  controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  EXPECT_EQ(focus_reports, 0) << "focus reported inside the call";
  // Page.Done is the script's last line. Each pass reads the log again, so the wait needs no
  // callback to tell it that the page has finished.
  ASSERT_TRUE(pump_until([&] { return find_line(log_lines(), "Page.Done") >= 0; }));

  // What the host saw.
  EXPECT_EQ(script_id, L"script-0");
  EXPECT_EQ(navigation_uri, kStartAddress);
  EXPECT_EQ(focus_reports, 1);
  // Stops here on another count, since the indexes below would be out of range. The four are a
  // preflight, a POST with the key, a POST with a wrong key and a GET.
  ASSERT_EQ(requests.size(), 4U);
  EXPECT_EQ(requests[0].method, L"OPTIONS");
  // The path must arrive still escaped: %3A stands for a colon and %7C for a vertical bar, giving
  // plugin:app|version when decoded.
  EXPECT_EQ(requests[0].uri, L"http://ipc.localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(requests[0].header(L"Origin"), L"https://app.quillmere.org");
  EXPECT_EQ(requests[1].method, L"POST");
  EXPECT_EQ(requests[1].uri, L"http://ipc.localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(requests[1].header(L"Shell-Invoke-Key"), kInvokeKey);
  EXPECT_EQ(requests[1].header(L"Content-Type"), L"application/json");
  EXPECT_EQ(requests[1].header(L"Origin"), L"https://app.quillmere.org");
  EXPECT_EQ(requests[1].body, "{}");
  EXPECT_EQ(requests[2].method, L"POST");
  EXPECT_NE(requests[2].header(L"Shell-Invoke-Key"), kInvokeKey);
  EXPECT_EQ(requests[3].method, L"GET");
  EXPECT_EQ(requests[3].uri, L"http://shell.localhost/");
  EXPECT_EQ(message_source, kStartAddress);
  // The message is text that contains the key as a quoted member, so the search includes the
  // quotes and can't match a longer key.
  EXPECT_NE(message_text.find(std::wstring(L"\"__SHELL_INVOKE_KEY__\":\"") + kInvokeKey + L"\""),
            std::wstring::npos);
  EXPECT_EQ(new_window_uri, L"https://example.org/popup");
  EXPECT_TRUE(close_requested);

  // What the stand-in logged, in order.
  const std::vector<std::string> lines = log_lines();
  // Each entry is the start of a line, not the whole of it, so varying parts such as a navigation
  // id may follow. Every search begins after the previous match: other lines may lie between, but
  // a swapped pair is reported as missing. Neighbouring literals without a comma form one entry.
  const std::vector<std::string> expected_in_order{
      "CreateCoreWebView2EnvironmentWithOptions browserExecutableFolder=null userDataFolder=\"",
      "EnvironmentOptions.get_AdditionalBrowserArguments hr=0x00000000 value=\"--one --two\"",
      "EnvironmentOptions.get_Language hr=0x00000000 value=\"en-US\"",
      "EnvironmentOptions.get_AreBrowserExtensionsEnabled hr=0x00000000 value=0",
      "EnvironmentOptions.get_ScrollBarStyle hr=0x00000000 value=0",
      "EnvironmentCompleted hr=0x00000000",
      "Environment.CreateCoreWebView2ControllerOptions",
      "ControllerOptions.put_IsInPrivateModeEnabled value=0",
      "ControllerOptions.put_DefaultBackgroundColor a=255 r=16 g=20 b=36",
      "Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid",
      "ControllerCompleted hr=0x00000000",
      "Controller.get_CoreWebView2",
      "WebView.get_Profile",
      "Profile.put_PreferredColorScheme value=2",
      "Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36",
      "WebView.get_Settings",
      "Settings.put_IsStatusBarEnabled value=0",
      "Settings.put_IsNonClientRegionSupportEnabled value=1",
      "WebView.add_WindowCloseRequested",
      "WebView.add_NewWindowRequested",
      "WebView.AddScriptToExecuteOnDocumentCreated index=0 javaScript=\"const invokeKey = "
      "\\\"test-invoke-key\\\";\"",
      "WebView.add_WebMessageReceived",
      "WebView.add_WebResourceRequested",
      "WebView.AddWebResourceRequestedFilterWithRequestSourceKinds "
      "uri=\"http://ipc.localhost/*\" resourceContext=0 requestSourceKinds=0xFFFFFFFF",
      "WebView.AddWebResourceRequestedFilterWithRequestSourceKinds "
      "uri=\"http://shell.localhost/*\" resourceContext=0 requestSourceKinds=0xFFFFFFFF",
      "ScriptCompleted index=0 hr=0x00000000",
      "WebView.Navigate uri=\"https://app.quillmere.org/?desktop=1\"",
      "Controller.put_IsVisible value=1",
      "Controller.MoveFocus reason=0",
      "Page.NavigationStarting uri=\"https://app.quillmere.org/?desktop=1\" navigationId=",
      "NavigationArgs.get_Uri",
      "Page.GotFocus",
      "Page.Start address=\"https://app.quillmere.org/?desktop=1\" "
      "origin=\"https://app.quillmere.org\" invokeKeyFound=1 scripts=1",
      "Page.RunScript index=0",
      "Page.Request id=1 method=\"OPTIONS\"",
      "Page.Response id=1 status=200 reason=\"OK\" "
      "headers=[\"Access-Control-Allow-Headers: *\"] body=\"\"",
      "Page.Request id=2 method=\"POST\"",
      "ResourceArgs.GetDeferral id=2",
      "Environment.CreateWebResourceResponse status=200 reason=\"OK\" "
      "headers=\"Shell-Response: error\"",
      "Deferral.Complete id=2",
      "Page.Response id=2 status=200 reason=\"OK\" headers=[\"Shell-Response: error\"] "
      "body=\"\\\"refused\\\"\"",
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
      "Controller.Close",
      "Page.Done",
  };
  // Names the first entry not found after its predecessor; an empty result means the whole
  // sequence is there.
  ASSERT_EQ(first_missing_in_order(lines, expected_in_order), "") << "missing or out of order";
  // The profile folder arrives as UTF-8 of the wide path, not through a code page.
  const long environment_line = find_line(lines, "CreateCoreWebView2EnvironmentWithOptions");
  // find_line gives -1 when nothing matches, which must not be used as an index.
  ASSERT_GE(environment_line, 0);
  // U+00EB becomes the bytes C3 AB and U+4E2D becomes E4 B8 AD. The log writes a backslash as two,
  // hence four in this literal.
  EXPECT_THAT(lines[environment_line], HasSubstr("Zo\xC3\xAB\xE4\xB8\xAD\\\\org.quillmere.desk\""));
  EXPECT_THAT(lines[environment_line], HasSubstr("apartment=STA"));
  EXPECT_EQ(find_line(lines, "Unimplemented"), -1);
  DestroyWindow(container);
}

}  // namespace
}  // namespace quillmere
