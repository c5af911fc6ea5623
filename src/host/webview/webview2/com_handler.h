// A COM object for the completion and event handlers we hand to WebView2: it implements one
// handler interface (IUnknown + Invoke) by calling a C++ callable with Invoke's arguments.
//
// Lifetime: reference counted; the runtime may keep a handler after the call that received
// it (event handlers stay registered until removed), so the object lives until its last
// Release. Threading: WebView2 calls handlers on the thread that created the web view; the
// count is atomic anyway so that a release from elsewhere is harmless. Arguments are
// borrowed for the duration of Invoke: the callable AddRefs or copies what it keeps.
#pragma once

#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <utility>

#include "host/webview/webview2/webview2_com.h"

namespace quillmere {

template <typename Interface, typename Invoke = decltype(&Interface::Invoke)>
class ComHandler;

template <typename Interface, typename... Args>
class ComHandler<Interface, HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> final
    : public Interface {
 public:
  using Callback = std::function<HRESULT(Args...)>;

  explicit ComHandler(Callback callback) : callback_(std::move(callback)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(Interface))) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
    return callback_ ? callback_(args...) : S_OK;
  }

 private:
  ~ComHandler() = default;

  std::atomic<ULONG> references_{1};
  Callback callback_;
};

// Makes a handler whose one reference belongs to the returned pointer.
template <typename Interface, typename Callable>
Microsoft::WRL::ComPtr<Interface> make_com_handler(Callable&& callable) {
  Microsoft::WRL::ComPtr<Interface> handler;
  // Takes over the new object's one reference. (MinGW's ComPtr::Attach adds a reference,
  // unlike Microsoft's, so it is not used for this.)
  *handler.GetAddressOf() = new ComHandler<Interface>(std::forward<Callable>(callable));
  return handler;
}

}  // namespace quillmere
