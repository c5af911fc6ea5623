// WebView2Loader.dll, loaded at run time from the program's own folder only, and the two
// loader functions the host uses.
//
// A missing DLL or a missing export means the runtime is unavailable. Threading: load once on
// the main thread; create_environment must be called on a thread that entered a
// single-threaded apartment, and its handler is invoked later on that thread while it
// dispatches window messages. Lifetime: the DLL stays loaded while the object lives; keep it
// alive as long as any object the runtime created.
#pragma once

#include <windows.h>

#include <string>

#include "base/error.h"
#include "base/file_path.h"
#include "host/webview/webview2/loader_functions.h"

namespace quillmere {

inline constexpr wchar_t kWebView2LoaderFileName[] = L"WebView2Loader.dll";

class WebView2Loader {
 public:
  // Loads the loader from the program's folder and resolves its functions.
  static Result<WebView2Loader> load();

  WebView2Loader(WebView2Loader&& other) noexcept;
  WebView2Loader& operator=(WebView2Loader&& other) noexcept;
  WebView2Loader(const WebView2Loader&) = delete;
  WebView2Loader& operator=(const WebView2Loader&) = delete;
  ~WebView2Loader();

  // The installed runtime's version, searched with no runtime folder. A failure, or a
  // success without a version, means that no runtime is available.
  Result<std::string> browser_version() const;

  // Starts creating an environment with no runtime folder; the result arrives through the
  // handler. An empty folder is passed as empty text (the runtime's default location).
  Result<void> create_environment(
      const FilePath& user_data_folder, ICoreWebView2EnvironmentOptions* options,
      ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) const;

 private:
  WebView2Loader(HMODULE module, GetAvailableCoreWebView2BrowserVersionStringFunction version,
                 CreateCoreWebView2EnvironmentWithOptionsFunction create);

  HMODULE module_ = nullptr;
  GetAvailableCoreWebView2BrowserVersionStringFunction get_version_ = nullptr;
  CreateCoreWebView2EnvironmentWithOptionsFunction create_environment_ = nullptr;
};

}  // namespace quillmere
