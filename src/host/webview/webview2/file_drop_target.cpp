/*
 * Takes file drags over a set of windows away from their existing drop targets and turns OLE's
 * calls into DragEvent values for one callback. register_on() puts this object on the container
 * and its descendants; from then on OLE calls DragEnter, DragOver, DragLeave and Drop, and
 * report() builds the event for those that carry a position. registered_ remembers the windows so
 * that revoke() can undo the registration, after which late calls find no callback and report
 * nothing.
 */
#include "host/webview/webview2/file_drop_target.h"

#include <shellapi.h>

#include "base/win32/wide_text.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {

namespace {

BOOL CALLBACK collect_child(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<std::string> dropped_file_paths(IDataObject* data) {
  std::vector<std::string> paths;
  if (data == nullptr) return paths;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  // Text or other data without CF_HDROP fails here, so such a drag is still reported, with no
  // paths.
  if (FAILED(data->GetData(&format, &medium))) return paths;
  if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // The length excludes the terminating null, which the next call writes too, hence length +
      // 1: "C:\a" has length 4 and needs room for 5.
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::wstring path(length, L'\0');
      DragQueryFileW(drop, i, path.data(), length + 1);
      paths.push_back(to_utf8(path));
    }
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return paths;
}

FileDropTarget::FileDropTarget(HWND reference, Callback callback)
    : reference_(reference), callback_(std::move(callback)) {}

std::vector<std::string> FileDropTarget::register_on(HWND container) {
  std::vector<std::string> failures;
  std::vector<HWND> windows{container};
  // EnumChildWindows also visits grandchildren and deeper windows. Windows created after this call
  // are not covered.
  EnumChildWindows(container, collect_child, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    // RegisterDragDrop refuses a window that already has a target, so the old one must go first.
    RevokeDragDrop(window);  // the runtime's own target, where it has one
    if (const HRESULT result = RegisterDragDrop(window, this); SUCCEEDED(result)) {
      registered_.push_back(window);
    } else {
      failures.push_back("RegisterDragDrop failed: " + hresult_description(result));
    }
  }
  return failures;
}

void FileDropTarget::revoke() {
  for (HWND window : registered_) {
    // A window may have been destroyed since it was registered.
    if (IsWindow(window)) RevokeDragDrop(window);
  }
  registered_.clear();
  callback_ = nullptr;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FileDropTarget::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE FileDropTarget::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

void FileDropTarget::report(DragEvent::Kind kind, IDataObject* data, POINTL point) {
  if (!callback_) return;
  DragEvent event;
  event.kind = kind;
  if (data != nullptr) event.paths = dropped_file_paths(data);
  // OLE gives screen coordinates, whichever window was hit; the event needs them relative to
  // reference_.
  POINT client{point.x, point.y};
  ScreenToClient(reference_, &client);
  event.x = client.x;
  event.y = client.y;
  callback_(event);
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL point,
                                                    DWORD* effect) {
  report(DragEvent::Kind::kEnter, data, point);
  if (effect != nullptr) *effect = DROPEFFECT_COPY;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
  // OLE passes no data object while hovering, so the paths come only with enter and drop.
  report(DragEvent::Kind::kOver, nullptr, point);
  if (effect != nullptr) *effect = DROPEFFECT_COPY;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragLeave() {
  if (callback_) callback_(DragEvent{DragEvent::Kind::kLeave, {}, 0, 0});
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::Drop(IDataObject* data, DWORD, POINTL point,
                                               DWORD* effect) {
  report(DragEvent::Kind::kDrop, data, point);
  if (effect != nullptr) *effect = DROPEFFECT_COPY;
  return S_OK;
}

}  // namespace quillmere
