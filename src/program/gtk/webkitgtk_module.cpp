/*
 * Finds the WebKitGTK module on disk, checks that it belongs to this program and passes web view
 * calls on to the runtime it creates. The first available() or create() runs load(), which sets
 * tried_ before doing anything else, so one failure is final and is not retried. From then on
 * runtime_ decides the outcome: set, calls go through to it; null, load_error_ holds the reason.
 */
#include "program/gtk/webkitgtk_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/startup_trace.h"
#include "host/webview/webkitgtk/module/webkitgtk_module_entry.h"

namespace quillmere {

namespace {

constexpr const char* kModuleFile = "quillmere-webkitgtk.so";

// dlerror() returns null when no error is pending, and a std::string must not be built from null.
std::string dl_error() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

}  // namespace

// With folder /opt/app/bin and package "demo", the second path normalises to
// /opt/app/lib/demo/quillmere-webkitgtk.so. An empty folder gives two relative paths, which load()
// skips.
std::vector<std::filesystem::path> webkitgtk_module_candidates(const std::filesystem::path& folder,
                                                               std::string_view package) {
  return {folder / kModuleFile,
          (folder / ".." / "lib" / std::string(package) / kModuleFile).lexically_normal()};
}

WebkitGtkModule::WebkitGtkModule(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {}

WebkitGtkModule::~WebkitGtkModule() = default;

void WebkitGtkModule::load() {
  tried_ = true;
  std::string reasons;
  for (const std::filesystem::path& path : candidates_) {
    std::error_code error;
    // Only a missing or relative path moves on to the next candidate; the first file found settles
    // the result, good or bad. The error_code overload keeps a failed file query from throwing.
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, error)) continue;
    // Never unloaded: WebKitGTK registers types and threads that outlive any one web view.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves symbols during dlopen, so a library or function the module lacks shows up
    // here and not in a later call.
    if (module == nullptr) {
      reasons = dl_error();
      break;
    }
    auto version = reinterpret_cast<QuillmereWebkitGtkModuleVersion>(
        dlsym(module, kWebkitGtkModuleVersionSymbol));
    auto create = reinterpret_cast<QuillmereWebkitGtkRuntimeCreate>(
        dlsym(module, kWebkitGtkRuntimeCreateSymbol));
    if (version == nullptr || create == nullptr) {
      reasons = path.string() + " is not a WebKitGTK module of this program";
      break;
    }
    const char* theirs = version();
    // Compared before create() runs, because the runtime is a C++ object used across the module
    // boundary and both sides must agree on its class layout.
    if (theirs == nullptr || std::strcmp(theirs, QUILLMERE_MODULE_VERSION) != 0) {
      reasons = path.string() + " is from version " + (theirs ? theirs : "?") +
                ", the program is " + QUILLMERE_MODULE_VERSION;
      break;
    }
    runtime_.reset(create());
    if (!runtime_) reasons = "out of memory";
    break;
  }
  if (runtime_) {
    trace_startup_step("web view runtime loaded");
    return;
  }
  // Each failure after a file was found has set a reason, so an empty one means that no candidate
  // passed the check at the top of the loop.
  if (reasons.empty()) {
    reasons = std::string(kModuleFile) + " was not found; looked for";
    for (const std::filesystem::path& path : candidates_)
      reasons.append(1, ' ').append(path.string());
  }
  load_error_ = std::move(reasons);
  std::fprintf(stderr, "WebKitGTK could not be loaded: %s\n", load_error_.c_str());
}

bool WebkitGtkModule::available() {
  if (!tried_) load();
  return runtime_ && runtime_->available();
}

Result<std::unique_ptr<Webview>> WebkitGtkModule::create(NativeWindow& window,
                                                         const WebviewCreateOptions& options,
                                                         WebviewListener& listener,
                                                         Platform& platform) {
  if (!tried_) load();
  if (!runtime_) return fail("WebKitGTK error: could not be loaded: " + load_error_);
  return runtime_->create(window, options, listener, platform);
}

}  // namespace quillmere
