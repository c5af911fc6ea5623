// Our OLE drop target, registered in place of the runtime's own on the windows inside a web
// view's container: dragging files over the page is reported to the host (enter with the
// paths, over, drop with the paths, leave), every report is answered as a copy, and the page
// itself receives no dropped files.
//
// Threading: OLE calls it on the main thread (the one that registered it). Lifetime:
// reference counted; OLE holds it while it is registered. The callback must stay valid until
// revoke() has been called.
#pragma once

#include <ole2.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "host/webview/webview.h"

namespace quillmere {

class FileDropTarget final : public IDropTarget {
 public:
  using Callback = std::function<void(const DragEvent&)>;

  // Positions are reported relative to `reference` (the container window).
  FileDropTarget(HWND reference, Callback callback);

  // Replaces the drop targets of `container` and of every window inside it with this one.
  // Returns one text per window that refused it ("RegisterDragDrop failed: ..."); those
  // windows keep no target of ours.
  std::vector<std::string> register_on(HWND container);
  // Removes this target from every window it was registered on and forgets the callback.
  void revoke();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                 DWORD* effect) override;

 private:
  ~FileDropTarget() = default;
  void report(DragEvent::Kind kind, IDataObject* data, POINTL point);

  std::atomic<ULONG> references_{1};
  HWND reference_;
  Callback callback_;
  std::vector<HWND> registered_;
};

// The file paths a dragged data object carries (CF_HDROP), as UTF-8.
std::vector<std::string> dropped_file_paths(IDataObject* data);

}  // namespace quillmere
