// Runs the real host (GTK + WebKitGTK, or Win32 + WebView2) with the main window's values and a
// page bridge that reports what reaches it on standard output, one line each, for the
// end-to-end tests:
//   event <name> <payload> <recipients>   a host event
//   message <text>                         a text the page posted, followed by
//   message-from <address>                 the address of the document that posted it
//   request <method> <url> origin=<origin> a scheme request
//   exit <code>                            the host's exit code
// QUILLMERE_PROBE_URL sets the start address (default: the probe page under the local
// origin); QUILLMERE_PROBE_ZOOM turns the zoom keys on. The probe page reports its findings through
// posted messages.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/process_environment.h"
#include "host/host.h"
#include "program/host_entry.h"

namespace quillmere {
namespace {

constexpr const char* kProbeScript =
    "Object.defineProperty(window, 'probeMarker', {value: 'injected'});";

// The page of the local origin: reports the marker, the colour scheme, its size and an
// answer of the ipc scheme, and closes itself when asked to.
constexpr const char* kProbePage = R"(<!doctype html><title>probe</title><script>
const report = (text) => window.webkit.messageHandlers.ipc.postMessage(text);
report('marker=' + window.probeMarker);
report('dark=' + matchMedia('(prefers-color-scheme: dark)').matches);
matchMedia('(prefers-color-scheme: dark)').addEventListener('change',
    (e) => report('dark-changed=' + e.matches));
addEventListener('load', () => report('size=' + innerWidth + 'x' + innerHeight));
fetch('ipc://localhost/plugin%3Aapp%7Cversion', {method: 'POST', body: '{}',
    headers: {'Content-Type': 'application/json', 'Shell-Callback': '1'}})
  .then(async (r) => report('ipc=' + r.status + ' ' + r.headers.get('Shell-Response') + ' ' +
                            r.headers.get('Content-Type') + ' ' + await r.text()))
  .catch((e) => report('ipc-failed=' + e));
window.open('https://example.com/');
if (location.hash === '#close') setTimeout(() => window.close(), 300);
</script>)";

void print_line(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

std::string recipients_text(const EventRecipients& to) {
  switch (to.kind) {
    case EventRecipients::Kind::kAll:
      return "all";
    case EventRecipients::Kind::kWindow:
      return "window:" + to.label;
    case EventRecipients::Kind::kAnyLabel:
      return "any-label:" + to.label;
    case EventRecipients::Kind::kWebview:
      break;
  }
  return "webview:" + to.label;
}

class ProbeBridge : public PageBridge {
 public:
  std::vector<PageScript> scripts_for(const WebviewIdentity&) override { return {{kProbeScript}}; }
  void webview_created(const WebviewIdentity&, ScriptEvaluator) override {}
  void webview_closed(std::string_view label) override {
    print_line("webview-closed " + std::string(label));
  }
  void handle_scheme_request(const WebviewIdentity&, HttpRequest request,
                             std::shared_ptr<WebviewResponder> responder) override {
    const auto origin = find_header(request.headers, "Origin");
    print_line("request " + request.method + " " + request.url +
               " origin=" + std::string(origin.value_or("-")));
    HttpResponse response;
    std::string body;
    if (request.url.starts_with("ipc://")) {
      body = "\"Command plugin:app|version not allowed by ACL\"";
      response.headers = {{"Shell-Response", "error"},
                          {"Content-Type", "application/json"},
                          {"Access-Control-Allow-Origin", "*"},
                          {"Access-Control-Expose-Headers", "Shell-Response"}};
    } else {
      body = kProbePage;
      response.headers = {{"Content-Type", "text/html"}};
    }
    response.body.assign(body.begin(), body.end());
    responder->respond(std::move(response));
  }
  void handle_web_message(const WebviewIdentity&, std::string text,
                          std::string page_address) override {
    print_line("message " + text);
    print_line("message-from " + page_address);
  }
  void emit(std::string_view event, const nlohmann::json& payload,
            const EventRecipients& recipients) override {
    print_line("event " + std::string(event) + " " + payload.dump() + " " +
               recipients_text(recipients));
  }
  bool close_held_back(std::string_view) override { return false; }
};

}  // namespace
}  // namespace quillmere

int main() {
  using namespace quillmere;
  const auto url = get_environment_variable("QUILLMERE_PROBE_URL");
  WindowDefinition definition;
  definition.url = url ? classify_address(*url) : WindowAddress::bundle_path("index.html");
  definition.title = "A/L Quillmere";
  definition.width = 1100;
  definition.height = 750;
  definition.min_width = 360;
  definition.min_height = 400;
  definition.background_color = Colour{16, 20, 36, 255};
  definition.zoom_hotkeys_enabled = get_environment_variable("QUILLMERE_PROBE_ZOOM").has_value();

  ProbeBridge bridge;
  HostContext context;
  context.windows = {definition};
  context.bridge = &bridge;
  context.icon = startup_platform().load_default_window_icon();
  context.simulate_missing_runtime = get_environment_variable("QUILLMERE_TEST_FAIL") == "runtime";
  const int code = run_host(context);
  print_line("exit " + std::to_string(code));
  return code;
}
