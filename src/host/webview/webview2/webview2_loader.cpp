/*
 * Loads WebView2Loader.dll at run time and calls its two exports through function pointers. load()
 * is the way in: it yields an object only when the module and both exports were found, and that
 * object owns the module until it is destroyed or moved from. The version query and the
 * environment creation then go through the stored pointers, which are valid only while the module
 * stays loaded.
 */
#include "host/webview/webview2/webview2_loader.h"

#include <utility>

#include "base/win32/wide_text.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {
namespace {

template <typename Function>
Function resolve(HMODULE module, const char* name) {
  // A missing export gives null, which load() checks for.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

Result<WebView2Loader> WebView2Loader::load() {
  // The loader ships beside the program: never from the working directory, PATH or System32
  // (no Microsoft installer puts it there, so a file of that name is none of ours).
  HMODULE module =
      LoadLibraryExW(kWebView2LoaderFileName, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (module == nullptr) {
    // The error text is taken right after the failed load, before another system call can replace
    // the thread's last error.
    return fail(webview2_error("WebView2Loader.dll could not be loaded: " + last_error_text()));
  }
  const auto version = resolve<GetAvailableCoreWebView2BrowserVersionStringFunction>(
      module, kGetAvailableCoreWebView2BrowserVersionStringName);
  const auto create = resolve<CreateCoreWebView2EnvironmentWithOptionsFunction>(
      module, kCreateCoreWebView2EnvironmentWithOptionsName);
  if (version == nullptr || create == nullptr) {
    // No WebView2Loader owns the module yet, so it is released by hand. If both exports are
    // missing, the message names the version one.
    FreeLibrary(module);
    return fail(
        webview2_error(std::string("WebView2Loader.dll does not export ") +
                       (version == nullptr ? kGetAvailableCoreWebView2BrowserVersionStringName
                                           : kCreateCoreWebView2EnvironmentWithOptionsName)));
  }
  return WebView2Loader(module, version, create);
}

WebView2Loader::WebView2Loader(HMODULE module,
                               GetAvailableCoreWebView2BrowserVersionStringFunction version,
                               CreateCoreWebView2EnvironmentWithOptionsFunction create)
    : module_(module), get_version_(version), create_environment_(create) {}

// Nulling the source leaves one owner, so the module is freed once. A moved-from loader may only
// be destroyed or assigned to, as its function pointers are null.
WebView2Loader::WebView2Loader(WebView2Loader&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)),
      get_version_(std::exchange(other.get_version_, nullptr)),
      create_environment_(std::exchange(other.create_environment_, nullptr)) {}

WebView2Loader& WebView2Loader::operator=(WebView2Loader&& other) noexcept {
  // Without this check, self-assignment would free the module and keep pointers into it.
  if (this != &other) {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = std::exchange(other.module_, nullptr);
    get_version_ = std::exchange(other.get_version_, nullptr);
    create_environment_ = std::exchange(other.create_environment_, nullptr);
  }
  return *this;
}

WebView2Loader::~WebView2Loader() {
  if (module_ != nullptr) FreeLibrary(module_);
}

Result<std::string> WebView2Loader::browser_version() const {
  LPWSTR version = nullptr;
  // A null folder asks for the installed runtime instead of one shipped in a fixed folder.
  const HRESULT result = get_version_(nullptr, &version);
  // The text is copied and the runtime's buffer freed before the result is checked, so no return
  // path leaks it.
  std::string text = version != nullptr ? to_utf8(version) : std::string();
  if (version != nullptr) CoTaskMemFree(version);
  if (FAILED(result)) return fail(webview2_error(result));
  if (version == nullptr) return fail(webview2_error("no runtime version reported"));
  return text;
}

Result<void> WebView2Loader::create_environment(
    const FilePath& user_data_folder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) const {
  const std::wstring folder = to_wide(user_data_folder.utf8());
  // Success here means only that creation has started; the environment, or a later failure,
  // arrives through the handler.
  const HRESULT result = create_environment_(nullptr, folder.c_str(), options, handler);
  if (FAILED(result)) return fail(webview2_error(result));
  return {};
}

}  // namespace quillmere
