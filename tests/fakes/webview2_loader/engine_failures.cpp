// The engine failures the stand-in plays on request: processes that end under a page, and
// navigations whose service cannot be reached (or that fail otherwise).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/process_environment.h"
#include "fakes/webview2_loader/fake_objects.h"
#include "fakes/webview2_loader/thread_queue.h"

namespace quillmere::fake_webview2 {
namespace {

constexpr unsigned kProcessFailurePauseMilliseconds = 1000;

// The web view whose page started last (one reference): a web view made again in place of a
// failed one takes the later failures.
FakeWebView*& latest_webview() {
  static FakeWebView* latest = nullptr;
  return latest;
}

std::vector<int> listed_kinds() {
  std::vector<int> kinds;
  const std::string list =
      get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED").value_or("");
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    kinds.push_back(std::stoi(list.substr(start, end - start)));
    start = end + 1;
  }
  return kinds;
}

void raise_process_failed(FakeWebView* webview, int kind) {
  log_line("Page.ProcessFailed kind=" + std::to_string(kind));
  FakeProcessFailedArgs* args =
      make_process_failed_args(static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(kind));
  for (const auto& handler : webview->process_failed.snapshot()) {
    handler->Invoke(as<ICoreWebView2>(webview), as<ICoreWebView2ProcessFailedEventArgs>(args));
  }
  fake_release(args);
}

}  // namespace

void schedule_process_failures(FakeWebView* webview) {
  static bool scheduled = false;
  fake_add_ref(webview);
  if (FakeWebView* earlier = std::exchange(latest_webview(), webview)) fake_release(earlier);
  const std::vector<int> kinds = listed_kinds();
  if (kinds.empty() || std::exchange(scheduled, true)) return;
  for (std::size_t index = 0; index < kinds.size(); ++index) {
    const int kind = kinds[index];
    post_to_this_thread_after(static_cast<unsigned>(index + 1) * kProcessFailurePauseMilliseconds,
                              [kind] { raise_process_failed(latest_webview(), kind); });
  }
}

std::optional<COREWEBVIEW2_WEB_ERROR_STATUS> navigation_failure(std::wstring_view uri) {
  static int failed = 0;
  if (uri.substr(0, 7) != L"http://" && uri.substr(0, 8) != L"https://") return std::nullopt;
  const std::string setting =
      get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_NAVIGATION").value_or("");
  if (setting.empty()) return std::nullopt;
  const std::size_t times = setting.find('x');
  const int count = times == std::string::npos ? 1 : std::stoi(setting.substr(times + 1));
  if (failed >= count) return std::nullopt;
  ++failed;
  return static_cast<COREWEBVIEW2_WEB_ERROR_STATUS>(std::stoi(setting.substr(0, times)));
}

}  // namespace quillmere::fake_webview2
