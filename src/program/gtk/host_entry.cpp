// The Linux wiring: the GTK window system with the program's embedded icon, and WebKitGTK,
// loaded as a module once the first window is drawn, as the web view runtime.
#include "program/host_entry.h"

#include <gtk/gtk.h>

#include "base/process_environment.h"
#include "base/startup_trace.h"
#include "host/gtk/default_icon_loader.h"
#include "host/gtk/platform.h"
#include "program/gtk/webkitgtk_module.h"
#if QUILLMERE_LINKED_WEBKITGTK
#include "host/webview/webkitgtk/webkitgtk_runtime.h"
#endif

namespace quillmere {

namespace {

constexpr std::string_view kNoDisplay = "cannot open the display";

}  // namespace

StartupPlatform startup_platform() { return {&load_default_window_icon}; }

int run_host(HostContext& context) {
  // The program name, X11 window class and Wayland app id, by which docks and task switchers
  // match the windows to the desktop entry and its icon. GTK's start-up derives a capitalised
  // class from the name, so the class is set after it.
  g_set_prgname(context.identifier.c_str());
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    Host::report_fatal(context, std::string(kFailedToStart) + std::string(kNoDisplay));
    return kExitCodeFailure;
  }
  gdk_set_program_class(context.identifier.c_str());
  trace_startup_step("display opened");
  GtkPlatform platform;
#if QUILLMERE_LINKED_WEBKITGTK
  WebkitGtkRuntime runtime;  // sanitizer builds only: see ../CMakeLists.txt
#else
  WebkitGtkModule runtime(webkitgtk_module_candidates(
      executable_directory().value_or(FilePath()).utf8(), QUILLMERE_PACKAGE_NAME));
#endif
  trace_startup_step("platform ready");
  context.traits = linux_platform_traits();
  Host host(context, platform, runtime);
  return host.run();
}

}  // namespace quillmere
