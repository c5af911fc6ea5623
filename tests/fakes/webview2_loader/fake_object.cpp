#include "fakes/webview2_loader/fake_object.h"

#include <algorithm>

namespace quillmere::fake_webview2 {

HRESULT STDMETHODCALLTYPE fake_query_interface(FakeObject* self, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  const bool known =
      IsEqualIID(iid, __uuidof(IUnknown)) ||
      std::ranges::any_of(self->interfaces, [&](const IID& own) { return IsEqualIID(own, iid); });
  if (!known) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  fake_add_ref(self);
  *object = self;
  return S_OK;
}

ULONG STDMETHODCALLTYPE fake_add_ref(FakeObject* self) { return ++self->references; }

ULONG STDMETHODCALLTYPE fake_release(FakeObject* self) {
  const ULONG left = --self->references;
  if (left == 0) self->destroy(self);
  return left;
}

}  // namespace quillmere::fake_webview2
