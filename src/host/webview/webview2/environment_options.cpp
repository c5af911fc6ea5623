/*
 * Holds the settings for creating a WebView2 environment and serves them through three COM
 * interfaces on one reference-counted object. create() moves the values in, the runtime finds the
 * interface it wants through QueryInterface, and the getters and setters work on the shared
 * values_. Strings are copied in both directions, so neither side holds a pointer into the other's
 * storage. The object deletes itself when the last reference is released.
 */
#include "host/webview/webview2/environment_options.h"

#include <cstring>
#include <utility>

namespace quillmere {
namespace {

// The runtime owns (and frees with CoTaskMemFree) what a getter hands out.
HRESULT copy_out(const std::wstring& text, LPWSTR* value) {
  // Refuses a null destination before allocating anything.
  if (value == nullptr) return E_POINTER;
  // Counts the terminator and converts to bytes: with Windows' two-byte wchar_t, "en" needs (2 +
  // 1) * 2 = 6 bytes. An empty string still yields a 2-byte allocation, so the caller receives an
  // empty string and not null.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *value = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (*value == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*value, text.c_str(), bytes);
  return S_OK;
}

// Null and an empty string both end up as empty text, so a later getter can't tell them apart. The
// input is copied and may be freed after the call.
HRESULT copy_in(LPCWSTR value, std::wstring& text) {
  text = value == nullptr ? std::wstring() : std::wstring(value);
  return S_OK;
}

// T is deduced from both arguments, so the stored field and the destination must have exactly the
// same type. Changing a BOOL field to bool would stop its getter from compiling.
template <typename T>
HRESULT write_out(T source, T* value) {
  if (value == nullptr) return E_POINTER;
  *value = source;
  return S_OK;
}

}  // namespace

// The constructor is private, so outside code obtains instances here. references_ starts at 1, and
// the returned ComPtr owns that count.
Microsoft::WRL::ComPtr<EnvironmentOptions> EnvironmentOptions::create(
    EnvironmentOptionValues values) {
  Microsoft::WRL::ComPtr<EnvironmentOptions> options;
  // Takes over the one reference (MinGW's ComPtr::Attach would add another).
  *options.GetAddressOf() = new EnvironmentOptions(std::move(values));
  return options;
}

EnvironmentOptions::EnvironmentOptions(EnvironmentOptionValues values)
    : values_(std::move(values)) {}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Each options interface derives from IUnknown alone, so each has its own vtable and the
  // pointer handed out must be the one of the interface asked for.
  if (IsEqualIID(iid, __uuidof(IUnknown)) ||
      IsEqualIID(iid, __uuidof(ICoreWebView2EnvironmentOptions))) {
    *object = static_cast<ICoreWebView2EnvironmentOptions*>(this);
  } else if (IsEqualIID(iid, __uuidof(ICoreWebView2EnvironmentOptions6))) {
    *object = static_cast<ICoreWebView2EnvironmentOptions6*>(this);
  } else if (IsEqualIID(iid, __uuidof(ICoreWebView2EnvironmentOptions8))) {
    *object = static_cast<ICoreWebView2EnvironmentOptions8*>(this);
  } else {
    *object = nullptr;
    // The output is nulled before refusing, so a caller never sees a stale pointer.
    return E_NOINTERFACE;
  }
  // The pointer handed out carries its own reference, which the receiver must release.
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE EnvironmentOptions::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE EnvironmentOptions::Release() {
  // The count is kept in a local because references_ no longer exists after delete this.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::get_AdditionalBrowserArguments(LPWSTR* value) {
  return copy_out(values_.additional_browser_arguments, value);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::put_AdditionalBrowserArguments(LPCWSTR value) {
  return copy_in(value, values_.additional_browser_arguments);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::get_Language(LPWSTR* value) {
  return copy_out(values_.language, value);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::put_Language(LPCWSTR value) {
  return copy_in(value, values_.language);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::get_TargetCompatibleBrowserVersion(LPWSTR* value) {
  return copy_out(values_.target_compatible_browser_version, value);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::put_TargetCompatibleBrowserVersion(LPCWSTR value) {
  return copy_in(value, values_.target_compatible_browser_version);
}

HRESULT STDMETHODCALLTYPE
EnvironmentOptions::get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) {
  return write_out(values_.allow_single_sign_on_using_os_primary_account, allow);
}

HRESULT STDMETHODCALLTYPE
EnvironmentOptions::put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) {
  // The BOOL is stored as given, without normalising: any nonzero value comes back unchanged.
  values_.allow_single_sign_on_using_os_primary_account = allow;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::get_AreBrowserExtensionsEnabled(BOOL* value) {
  return write_out(values_.are_browser_extensions_enabled, value);
}

HRESULT STDMETHODCALLTYPE EnvironmentOptions::put_AreBrowserExtensionsEnabled(BOOL value) {
  values_.are_browser_extensions_enabled = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE
EnvironmentOptions::get_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE* value) {
  return write_out(values_.scroll_bar_style, value);
}

HRESULT STDMETHODCALLTYPE
EnvironmentOptions::put_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE value) {
  values_.scroll_bar_style = value;
  return S_OK;
}

}  // namespace quillmere
