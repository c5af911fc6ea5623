// Exports the WebKitGTK module's entry points under another version.
#include "host/webview/webkitgtk/module/webkitgtk_module_entry.h"

extern "C" {

__attribute__((visibility("default"))) const char* quillmere_webkitgtk_module_version() {
  return "0.0.0-elsewhere";
}

__attribute__((visibility("default"))) quillmere::WebviewRuntime*
quillmere_webkitgtk_runtime_create() {
  return nullptr;
}
}
