// The Windows host entry. The Win32 windows and the WebView2 web view are not built yet, so
// the Windows program ends its start-up here, saying so, instead of pretending to open a window.
#include <string>

#include "host/host.h"

namespace quillmere {

namespace {

constexpr std::string_view kNotBuilt = "the Windows window and web view host is not built yet";

}  // namespace

int run_host(HostContext& context) {
  Host::report_fatal(context, std::string(kFailedToSetupApp) + std::string(kNotBuilt));
  return kExitCodeFailure;
}

}  // namespace quillmere
