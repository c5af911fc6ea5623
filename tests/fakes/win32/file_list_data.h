// A data object carrying only a list of files (CF_HDROP, wide paths), as the file manager's
// does when files are dragged from it. It lives on its user's stack: the reference counts
// only answer OLE.
#pragma once

#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillmere {

class FileListData final : public IDataObject {
 public:
  // Builds the CF_HDROP block: the DROPFILES header, each path with its own terminator, then one
  // more null that ends the list. The paths "a" and "bc" become a, 0, b, c, 0, 0: six wide
  // characters, 12 bytes after the header.
  explicit FileListData(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list.append(path).push_back(L'\0');
    list.push_back(L'\0');
    const SIZE_T size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    memory_ = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory_));
    // pFiles is the offset in bytes from the start of the header to the first path, and fWide
    // marks the paths as wide characters.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory_);
  }
  ~FileListData() { GlobalFree(memory_); }
  FileListData(const FileListData&) = delete;
  FileListData& operator=(const FileListData&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = static_cast<IDataObject*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed answers that never reach zero: nothing is counted or deleted here, so the object must
  // outlive its use by OLE.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // Each call hands over a copy of the list, which the caller frees.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (medium == nullptr) return E_POINTER;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // GlobalSize may give more than was asked for; GHND zeroed the surplus, so the copy still ends
    // in nulls.
    const SIZE_T size = GlobalSize(memory_);
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (copy == nullptr) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(copy), GlobalLock(memory_), size);
    GlobalUnlock(copy);
    GlobalUnlock(memory_);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // With no release object, ReleaseStgMedium frees the handle itself, which makes the copy the
    // caller's own.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  // tymed is a set of bits, so a request for TYMED_HGLOBAL | TYMED_ISTREAM is accepted too. A null
  // format is refused, and GetData relies on that.
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    const bool file_list = format != nullptr && format->cfFormat == CF_HDROP &&
                           format->dwAspect == DVASPECT_CONTENT &&
                           (format->tymed & TYMED_HGLOBAL) != 0;
    return file_list ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out != nullptr) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // An lindex of -1 asks for the whole content.
    const FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SHCreateStdEnumFmtEtc(1, &format, formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  // Owned by this object from constructor to destructor; GetData gives out copies, not this
  // handle.
  HGLOBAL memory_ = nullptr;
};

}  // namespace quillmere
