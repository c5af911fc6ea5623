// The window the runtime makes inside the controller's parent to show the page, with the
// runtime's own drop target on it (which would navigate to a dropped file), as Microsoft's
// runtime does.
#include <ole2.h>

#include "fakes/webview2_loader/fake_objects.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace quillmere::fake_webview2 {
namespace {

constexpr wchar_t kChildClass[] = L"QuillmereFakeWebViewChild";

struct FakeDropTarget : FakeObject {};

HRESULT STDMETHODCALLTYPE accept_copy(DWORD* effect) {
  if (effect != nullptr) *effect = DROPEFFECT_COPY;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE drag_enter(FakeDropTarget* /*self*/, IDataObject* /*data*/,
                                     DWORD /*keys*/, POINTL /*point*/, DWORD* effect) {
  return accept_copy(effect);
}

HRESULT STDMETHODCALLTYPE drag_over(FakeDropTarget* /*self*/, DWORD /*keys*/, POINTL /*point*/,
                                    DWORD* effect) {
  return accept_copy(effect);
}

HRESULT STDMETHODCALLTYPE drag_leave(FakeDropTarget* /*self*/) { return S_OK; }

HRESULT STDMETHODCALLTYPE drop(FakeDropTarget* /*self*/, IDataObject* /*data*/, DWORD /*keys*/,
                               POINTL /*point*/, DWORD* effect) {
  log_line("Page.DropNavigates");
  return accept_copy(effect);
}

FakeDropTarget* make_drop_target() {
  static const VTable<FakeDropTarget> vtable = [] {
    VTable<FakeDropTarget> table(&IDropTarget::Drop);
    table.set<&IDropTarget::DragEnter>(&drag_enter)
        .set<&IDropTarget::DragOver>(&drag_over)
        .set<&IDropTarget::DragLeave>(&drag_leave)
        .set<&IDropTarget::Drop>(&drop);
    return table;
  }();
  auto* target = make_fake(vtable, "RuntimeDropTarget", {IID_IDropTarget});
  target->destroy = [](FakeObject* object) {
    log_line("RuntimeDropTarget.Released");
    delete static_cast<FakeDropTarget*>(object);
  };
  return target;
}

}  // namespace

HWND make_runtime_child_window(HWND parent) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = kChildClass;
  RegisterClassW(&window_class);  // registered already after the first controller
  const HWND child = CreateWindowExW(0, kChildClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                     nullptr, instance, nullptr);
  if (child == nullptr) return nullptr;
  FakeDropTarget* target = make_drop_target();
  const HRESULT result = RegisterDragDrop(child, as<IDropTarget>(target));
  log_line("RuntimeChildWindow.RegisterDragDrop hr=" + hex(result));
  fake_release(target);  // OLE holds it while it is registered
  return child;
}

void destroy_runtime_child_window(HWND child) {
  if (child == nullptr || !IsWindow(child)) return;
  RevokeDragDrop(child);  // the runtime's own target, when the host left it there
  DestroyWindow(child);
}

}  // namespace quillmere::fake_webview2
