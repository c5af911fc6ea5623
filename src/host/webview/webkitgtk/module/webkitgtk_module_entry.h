#pragma once

// The entry points of quillmere-webkitgtk.so, the module that holds the WebKitGTK runtime.
// The program loads it once a window has been drawn (see program/gtk/webkitgtk_module.h) and
// looks these names up; nothing else of the module is visible to it.

namespace quillmere {
class WebviewRuntime;
}  // namespace quillmere

extern "C" {

// The version of the build the module came from. The program refuses a module from another
// build, because the two share C++ classes whose layout may differ between versions.
using QuillmereWebkitGtkModuleVersion = const char* (*)();
inline constexpr const char* kWebkitGtkModuleVersionSymbol = "quillmere_webkitgtk_module_version";

// A new WebKitGTK runtime, owned by the caller (delete it through its virtual destructor). Main
// thread only; the module's code stays loaded for the rest of the process.
using QuillmereWebkitGtkRuntimeCreate = quillmere::WebviewRuntime* (*)();
inline constexpr const char* kWebkitGtkRuntimeCreateSymbol = "quillmere_webkitgtk_runtime_create";
}
