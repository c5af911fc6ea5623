/*
 * Implements the three IUnknown functions shared by the fake objects' vtables. A query is answered
 * from the object's own IID list, less one interface that the environment can withhold, and
 * success hands back the same object with one more reference. The release that brings the count to
 * zero frees the object through its `destroy` pointer.
 */
#include "fakes/webview2_loader/fake_object.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/process_environment.h"

namespace quillmere::fake_webview2 {
namespace {

// The interfaces an older runtime lacks, one of which QUILLMERE_FAKE_WEBVIEW2_REFUSE may name:
// the stand-in then answers E_NOINTERFACE for it, as such a runtime does.
const std::pair<const char*, IID> kRefusable[] = {
    {"ICoreWebView2_22", __uuidof(ICoreWebView2_22)},
    {"ICoreWebView2_21", __uuidof(ICoreWebView2_21)},
    {"ICoreWebView2_13", __uuidof(ICoreWebView2_13)},
    {"ICoreWebView2Environment10", __uuidof(ICoreWebView2Environment10)},
    {"ICoreWebView2ControllerOptions3", __uuidof(ICoreWebView2ControllerOptions3)},
    {"ICoreWebView2Settings9", __uuidof(ICoreWebView2Settings9)},
};

// Name and IID must match the same entry, so a name outside the table refuses nothing.
bool refused(REFIID iid) {
  const std::string name = get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_REFUSE").value_or("");
  return std::ranges::any_of(kRefusable, [&](const auto& entry) {
    return name == entry.first && IsEqualIID(iid, entry.second);
  });
}

}  // namespace

HRESULT STDMETHODCALLTYPE fake_query_interface(FakeObject* self, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  const bool known =
      IsEqualIID(iid, __uuidof(IUnknown)) ||
      std::ranges::any_of(self->interfaces, [&](const IID& own) { return IsEqualIID(own, iid); });
  if (!known || refused(iid)) {
    // Logged only for an interface the object does list, which tells a withheld one from one it
    // never had.
    if (known) log_line(std::string("Refused object=") + self->name);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // This reference belongs to the caller, who must release it.
  fake_add_ref(self);
  *object = self;
  return S_OK;
}

ULONG STDMETHODCALLTYPE fake_add_ref(FakeObject* self) { return ++self->references; }

ULONG STDMETHODCALLTYPE fake_release(FakeObject* self) {
  // Kept in a local because `destroy` may delete `self` before the return. A new object starts at
  // 1, a query makes it 2, and two releases return 1 and then 0.
  const ULONG left = --self->references;
  if (left == 0) self->destroy(self);
  return left;
}

}  // namespace quillmere::fake_webview2
