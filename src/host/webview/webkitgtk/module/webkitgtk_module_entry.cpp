/*
 * Exports two functions with C linkage, so that their unmangled names can be looked up in the
 * loaded module.
 */
#include "host/webview/webkitgtk/module/webkitgtk_module_entry.h"

#include <new>

#include "host/webview/webkitgtk/webkitgtk_runtime.h"

extern "C" {

__attribute__((visibility("default"))) const char* quillmere_webkitgtk_module_version() {
  return QUILLMERE_MODULE_VERSION;
}

__attribute__((visibility("default"))) quillmere::WebviewRuntime*
quillmere_webkitgtk_runtime_create() {
  // A failed allocation gives null.
  return new (std::nothrow) quillmere::WebkitGtkRuntime();
}
}
