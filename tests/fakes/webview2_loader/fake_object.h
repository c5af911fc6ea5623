// The stand-in's COM objects. Each object starts with a pointer to a vtable that we fill
// slot by slot from OUR declarations: the slot comes from a pointer to the declared member
// and the function's parameters must match the declared ones (checked at compile time).
// Slots we do not fill log "Unimplemented" and return E_NOTIMPL, so a host call we did not
// expect shows in the log instead of crashing.
//
// Every object answers QueryInterface for IUnknown and the IIDs it lists (all versions of one
// chain share one vtable) and is reference counted; all of it runs on the host's thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "fakes/webview2_loader/fake_log.h"
#include "host/webview/webview2/vtable_slot.h"
#include "host/webview/webview2/webview2_com.h"

namespace quillmere::fake_webview2 {

struct FakeObject {
  const void* const* vtable = nullptr;  // first: the interface pointer points here
  std::atomic<ULONG> references{1};
  const char* name = "";
  std::vector<IID> interfaces;
  void (*destroy)(FakeObject*) = nullptr;
};

inline constexpr std::size_t kMaxSlots = 128;

template <std::size_t Slot>
HRESULT STDMETHODCALLTYPE unimplemented(FakeObject* self) {
  log_line(std::string("Unimplemented object=") + self->name + " slot=" + std::to_string(Slot));
  return E_NOTIMPL;
}

template <std::size_t... Slots>
constexpr std::array<const void*, kMaxSlots> unimplemented_slots(
    std::index_sequence<Slots...> /*unused*/) {
  return {reinterpret_cast<const void*>(&unimplemented<Slots>)...};
}

HRESULT STDMETHODCALLTYPE fake_query_interface(FakeObject* self, REFIID iid, void** object);
ULONG STDMETHODCALLTYPE fake_add_ref(FakeObject* self);
ULONG STDMETHODCALLTYPE fake_release(FakeObject* self);

template <typename Member>
struct DeclaredMethod;

template <typename Interface, typename Result, typename... Args>
struct DeclaredMethod<Result (STDMETHODCALLTYPE Interface::*)(Args...)> {
  template <typename Self>
  using Implementation = Result(STDMETHODCALLTYPE*)(Self*, Args...);
};

// The vtable of one kind of fake object (Self derives from FakeObject).
template <typename Self>
class VTable {
 public:
  // `last` is the last method of the newest interface version the object implements.
  template <typename Member>
  explicit VTable(Member last)
      : slots_(unimplemented_slots(std::make_index_sequence<kMaxSlots>{})),
        count_(*vtable_slot(last) + 1) {
    slots_[0] = reinterpret_cast<const void*>(&fake_query_interface);
    slots_[1] = reinterpret_cast<const void*>(&fake_add_ref);
    slots_[2] = reinterpret_cast<const void*>(&fake_release);
  }

  template <auto Member>
  VTable& set(typename DeclaredMethod<decltype(Member)>::template Implementation<Self> function) {
    slots_[*vtable_slot(Member)] = reinterpret_cast<const void*>(function);
    return *this;
  }

  const void* const* data() const { return slots_.data(); }
  std::size_t count() const { return count_; }

 private:
  std::array<const void*, kMaxSlots> slots_;
  std::size_t count_;
};

// Creates an object with one reference; the caller hands it out as an interface pointer.
template <typename Self>
Self* make_fake(const VTable<Self>& vtable, const char* name, std::vector<IID> interfaces) {
  auto* self = new Self();
  self->vtable = vtable.data();
  self->name = name;
  self->interfaces = std::move(interfaces);
  self->destroy = [](FakeObject* object) { delete static_cast<Self*>(object); };
  return self;
}

template <typename Interface>
Interface* as(FakeObject* object) {
  return reinterpret_cast<Interface*>(object);
}

template <typename Self>
Self* self_of(void* interface_pointer) {
  return static_cast<Self*>(reinterpret_cast<FakeObject*>(interface_pointer));
}

// Hands out a reference through an out-parameter.
template <typename Interface>
HRESULT hand_out(FakeObject* object, Interface** out) {
  if (out == nullptr) return E_POINTER;
  fake_add_ref(object);
  *out = as<Interface>(object);
  return S_OK;
}

}  // namespace quillmere::fake_webview2
