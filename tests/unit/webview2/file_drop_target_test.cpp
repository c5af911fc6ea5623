// Our drop target as OLE drives it: the dragged files' paths in UTF-8, positions relative to
// the container in physical pixels, every report accepted as a copy.
#include "host/webview/webview2/file_drop_target.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// A data object carrying only a file list (CF_HDROP), as Explorer's does.
class FileListData final : public IDataObject {
 public:
  // Lays out one block as CF_HDROP wants it: a DROPFILES header, each path with its own NUL, then
  // one more NUL that ends the list. For the two paths used below that is 18 + 9 + 1 = 28
  // characters, or 56 bytes after the header.
  explicit FileListData(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list.append(path).push_back(L'\0');
    list.push_back(L'\0');
    const SIZE_T size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    // GHND gives movable memory, so the handle must be locked to get a pointer; it is also zeroed,
    // which leaves the header fields not set here at 0.
    memory_ = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory_));
    // Offset in bytes from the start of the block to the first path.
    drop->pFiles = sizeof(DROPFILES);
    // Marks the paths as UTF-16; with FALSE they would be read as ANSI text.
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory_);
  }
  ~FileListData() { GlobalFree(memory_); }

  // Hands out the pointer without counting a reference, as the object's lifetime does not depend
  // on the count.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = static_cast<IDataObject*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    // tymed is a set of flags, so a caller that accepts several media still matches as long as
    // global memory is among them.
    if (format->cfFormat != CF_HDROP || (format->tymed & TYMED_HGLOBAL) == 0) {
      return DV_E_FORMATETC;
    }
    const SIZE_T size = GlobalSize(memory_);
    // The receiver gets its own copy, because it frees the medium when done and memory_ must
    // survive for the next call and the destructor.
    HGLOBAL copy = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(copy), GlobalLock(memory_), size);
    GlobalUnlock(copy);
    GlobalUnlock(memory_);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // With no release object, ReleaseStgMedium frees hGlobal itself.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 private:
  HGLOBAL memory_ = nullptr;
};

TEST(FileDropTarget, ReportsPathsAndContainerPositionsAndAcceptsACopy) {
  // RegisterDragDrop needs OLE initialised on the calling thread.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  const HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 100, 50, 400, 300, nullptr,
                                      nullptr, nullptr, nullptr);
  const HWND container = CreateWindowExW(0, L"STATIC", L"container", WS_CHILD | WS_VISIBLE, 10, 20,
                                         300, 200, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  // OLE passes screen coordinates, so the container's client origin is looked up and added to each
  // point below. With the origin at 110,70, the first point is 115,77 and must be reported as 5,7.
  POINT origin{0, 0};
  ClientToScreen(container, &origin);

  std::vector<DragEvent> events;
  // Held by the reference that new gives, until Release at the end. The callback refers to events,
  // which therefore has to outlive the target.
  auto* target =
      new FileDropTarget(container, [&](const DragEvent& event) { events.push_back(event); });
  target->register_on(container);
  // The container now has our target: registering another one is refused.
  EXPECT_EQ(RegisterDragDrop(container, target), DRAGDROP_E_ALREADYREGISTERED);

  FileListData data({L"C:\\Zo\u00EB\u4E2D\\notes.txt", L"C:\\b.png"});
  // Starts as something other than a copy, here and before each later call, so that
  // DROPEFFECT_COPY can only have been written by the target.
  DWORD effect = DROPEFFECT_MOVE;
  EXPECT_EQ(target->DragEnter(&data, 0, POINTL{origin.x + 5, origin.y + 7}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  effect = DROPEFFECT_NONE;
  EXPECT_EQ(target->DragOver(0, POINTL{origin.x + 6, origin.y + 8}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(target->DragLeave(), S_OK);
  effect = DROPEFFECT_NONE;
  // Follows DragLeave with no DragEnter in between, and still has to report both paths.
  EXPECT_EQ(target->Drop(&data, 0, POINTL{origin.x + 30, origin.y + 40}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));

  ASSERT_EQ(events.size(), 4U);
  // The same paths in UTF-8: U+00EB becomes C3 AB and U+4E2D becomes E4 B8 AD.
  const std::vector<std::string> paths{"C:\\Zo\xC3\xAB\xE4\xB8\xAD\\notes.txt", "C:\\b.png"};
  EXPECT_EQ(events[0].kind, DragEvent::Kind::kEnter);
  EXPECT_EQ(events[0].paths, paths);
  EXPECT_EQ(events[0].x, 5);
  EXPECT_EQ(events[0].y, 7);
  EXPECT_EQ(events[1].kind, DragEvent::Kind::kOver);
  // DragOver is given no data object, so its event carries a position but no paths.
  EXPECT_TRUE(events[1].paths.empty());
  EXPECT_EQ(events[1].x, 6);
  EXPECT_EQ(events[1].y, 8);
  EXPECT_EQ(events[2].kind, DragEvent::Kind::kLeave);
  EXPECT_EQ(events[3].kind, DragEvent::Kind::kDrop);
  EXPECT_EQ(events[3].paths, paths);
  EXPECT_EQ(events[3].x, 30);
  EXPECT_EQ(events[3].y, 40);

  // Revoked, the container has no target, and nothing more is reported.
  target->revoke();
  EXPECT_EQ(RevokeDragDrop(container), DRAGDROP_E_NOTREGISTERED);
  target->DragLeave();
  EXPECT_EQ(events.size(), 4U);
  // Comes after the last call on the target, since it gives up the test's own reference.
  target->Release();
  // Destroys the container too, as it is a child of this window.
  DestroyWindow(parent);
  OleUninitialize();
}

}  // namespace
}  // namespace quillmere
