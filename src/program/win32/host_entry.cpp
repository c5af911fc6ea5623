// The Windows wiring: the Win32 window system with the program's own icon resource, and
// WebView2 (through the WebView2Loader.dll beside the program) as the web view runtime.
#include "program/host_entry.h"

#include <memory>
#include <string>

#include "host/webview/webview2/webview2_runtime.h"
#include "host/win32/default_icon_loader.h"
#include "host/win32/dll_search.h"
#include "host/win32/os_version.h"
#include "host/win32/platform.h"

namespace quillmere {

StartupPlatform startup_platform() { return {&load_default_window_icon}; }

int run_host(HostContext& context) {
  // Once, before anything loads a DLL by name. A system that refuses keeps its own order; the
  // WebView2 loader is looked up by an explicit folder either way.
  restrict_dll_search();
  const OsVersion running = running_os_version();
  auto platform = Win32Platform::create(running);
  if (!platform) {
    Host::report_fatal(context, std::string(kFailedToStart) + platform.error().message);
    return kExitCodeFailure;
  }
  // Declared before the host, so that it outlives every web view the host made with it.
  WebView2Runtime runtime;
  context.traits = windows_platform_traits(running);
  Host host(context, **platform, runtime);
  return host.run();
}

}  // namespace quillmere
