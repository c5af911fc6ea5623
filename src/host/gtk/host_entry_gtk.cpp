#include <gtk/gtk.h>

#include "host/gtk/gtk_platform.h"
#include "host/host.h"
#include "host/webview/webkitgtk/webkitgtk_runtime.h"

namespace quillmere {

namespace {

constexpr std::string_view kNoDisplay = "cannot open the display";

}  // namespace

int run_host(HostContext& context) {
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    Host::report_fatal(context, std::string(kFailedToSetupApp) + std::string(kNoDisplay));
    return kExitCodeFailure;
  }
  // The icon is the definition's, loaded once at start-up; without one (the loader failed)
  // windows get the system's icon.
  GtkPlatform platform;
  WebkitGtkRuntime runtime;
  Host host(context, platform, runtime);
  return host.run();
}

}  // namespace quillmere
