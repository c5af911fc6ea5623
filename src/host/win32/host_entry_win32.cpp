// The Windows host entry: the Win32 platform with the program's default icon. The WebView2
// backend is not built in yet, so no web view runtime can be found: the main window opens in
// its background colour, the missing-runtime dialog is shown and start-up ends with 101.
#include <memory>
#include <string>

#include "host/host.h"
#include "host/win32/default_icon_loader.h"
#include "host/win32/win32_platform.h"

namespace quillmere {

namespace {

// Stands in for the WebView2 backend until it is built: reports the runtime as missing,
// which is what this program can truthfully say, and so creates nothing.
class NoWebviewRuntime : public WebviewRuntime {
 public:
  bool available() override { return false; }
  Result<std::unique_ptr<Webview>> create(NativeWindow&, const WebviewCreateOptions&,
                                          WebviewListener&, Platform&) override {
    return fail(std::string(kRuntimeMissing));
  }
};

}  // namespace

int run_host(HostContext& context) {
  auto platform = Win32Platform::create();
  if (!platform) {
    Host::report_fatal(context, std::string(kFailedToSetupApp) + platform.error().message);
    return kExitCodeFailure;
  }
  // Start-up may hand over the definition's icon; otherwise the program's own is used.
  if (!context.icon) context.icon = load_default_window_icon();
  NoWebviewRuntime runtime;
  Host host(context, **platform, runtime);
  return host.run();
}

}  // namespace quillmere
