// Our implementation of the environment options object that
// CreateCoreWebView2EnvironmentWithOptions reads. It answers for
// ICoreWebView2EnvironmentOptions, ...Options6 (browser extensions) and ...Options8 (scroll
// bar style); the other option interfaces are refused with E_NOINTERFACE.
//
// Lifetime: reference counted (the runtime may keep it). Getters return copies allocated with
// CoTaskMemAlloc, which the caller frees. Threading: used on the thread that creates the
// environment.
#pragma once

#include <wrl/client.h>

#include <atomic>
#include <string>

#include "host/webview/webview2/webview2_com.h"

namespace quillmere {

struct EnvironmentOptionValues {
  std::wstring additional_browser_arguments;
  std::wstring language;
  std::wstring target_compatible_browser_version;
  BOOL allow_single_sign_on_using_os_primary_account = FALSE;
  BOOL are_browser_extensions_enabled = FALSE;
  COREWEBVIEW2_SCROLLBAR_STYLE scroll_bar_style = COREWEBVIEW2_SCROLLBAR_STYLE_DEFAULT;
};

class EnvironmentOptions final : public ICoreWebView2EnvironmentOptions,
                                 public ICoreWebView2EnvironmentOptions6,
                                 public ICoreWebView2EnvironmentOptions8 {
 public:
  static Microsoft::WRL::ComPtr<EnvironmentOptions> create(EnvironmentOptionValues values);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // ICoreWebView2EnvironmentOptions
  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override;

  // ICoreWebView2EnvironmentOptions6
  HRESULT STDMETHODCALLTYPE get_AreBrowserExtensionsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AreBrowserExtensionsEnabled(BOOL value) override;

  // ICoreWebView2EnvironmentOptions8
  HRESULT STDMETHODCALLTYPE get_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE* value) override;
  HRESULT STDMETHODCALLTYPE put_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE value) override;

 private:
  explicit EnvironmentOptions(EnvironmentOptionValues values);
  ~EnvironmentOptions() = default;

  std::atomic<ULONG> references_{1};
  EnvironmentOptionValues values_;
};

}  // namespace quillmere
