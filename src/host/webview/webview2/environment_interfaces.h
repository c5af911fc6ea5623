// The environment options (implemented by us), the environment chain and the controller options.
// Written from the WebView2 binary-interface fact sheet: every method of every version in
// vtable order, so that the slots line up with the runtime's.
#pragma once

#include "host/webview/webview2/com_types.h"

// clang-format off
struct ICoreWebView2EnvironmentOptions : public IUnknown {
  // The three IUnknown methods take slots 0 to 2, so this getter is slot 3 and the last setter
  // below is slot 10. Calls cross the binary boundary by slot number alone: adding, removing or
  // reordering a line still compiles, but makes the runtime call the wrong method.
  virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
  // BOOL is a 32-bit integer, not the one-byte C++ bool. The pointer must refer to a full BOOL,
  // because the callee writes all four bytes.
  virtual HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;
};
// Ties the interface id to the type so that __uuidof works under MinGW.
// EnvironmentOptions::QueryInterface compares against this value, so one wrong digit makes the
// object refuse the interface rather than fail to build.
__CRT_UUID_DECL(ICoreWebView2EnvironmentOptions, 0x2fde08a8, 0x1e9a, 0x4766, 0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5)

struct ICoreWebView2EnvironmentOptions6 : public IUnknown {
  // Derives from IUnknown directly rather than from the base options, so its numbering starts
  // again at slot 3. A base options pointer can't be cast to this type by assuming a longer table;
  // QueryInterface has to supply the right pointer.
  virtual HRESULT STDMETHODCALLTYPE get_AreBrowserExtensionsEnabled(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AreBrowserExtensionsEnabled(BOOL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2EnvironmentOptions6, 0x57d29cc3, 0xc84f, 0x42a0, 0xb0, 0xe2, 0xef, 0xfb, 0xd5, 0xe1, 0x79, 0xde)

struct ICoreWebView2EnvironmentOptions8 : public IUnknown {
  // Another independent table, with this getter at slot 3 and the setter at slot 4. The enum
  // travels by pointer one way and by value the other, so its underlying size is part of the
  // binary contract.
  virtual HRESULT STDMETHODCALLTYPE get_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScrollBarStyle(COREWEBVIEW2_SCROLLBAR_STYLE value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2EnvironmentOptions8, 0x7c7ecf51, 0xe918, 0x5caf, 0x85, 0x3c, 0xe9, 0xa2, 0xbc, 0xc2, 0x77, 0x75)

struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : public IUnknown {
  // Completion callback for asynchronous environment creation. Check errorCode before using
  // result; a handler that wants the environment after Invoke returns must take its own reference.
  // Only pointers to the environment type are used here, so its full definition can follow later.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2Environment* result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, 0x4e8a3389, 0xc9d8, 0x4bd2, 0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d)

struct ICoreWebView2Environment : public IUnknown {
  // Controller creation is asynchronous: the HRESULT returned here tells only whether the request
  // was started, and the controller itself arrives through the handler. This is slot 3 of the
  // chain that the numbered environment versions extend.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers, ICoreWebView2WebResourceResponse** response) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* versionInfo) = 0;
  // The token written here is the only key to the registration, so keep it for as long as the
  // handler may have to be removed.
  virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler* eventHandler, EventRegistrationToken* token) = 0;
  // Takes the token by value, as filled in by the matching add call.
  virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken token) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment, 0xb96d755e, 0x0319, 0x4e92, 0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc)

struct ICoreWebView2Environment2 : public ICoreWebView2Environment {
  // Each numbered environment inherits from the one before, so its table is the older table plus
  // new entries at the end. The base ends at slot 7, which puts this method at slot 8. Nothing may
  // be inserted into an earlier version without shifting every later one.
  virtual HRESULT STDMETHODCALLTYPE CreateWebResourceRequest(LPCWSTR uri, LPCWSTR Method, IStream* postData, LPCWSTR Headers, ICoreWebView2WebResourceRequest** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment2, 0x41f3632b, 0x5ef4, 0x404f, 0xad, 0x82, 0x2d, 0x60, 0x6c, 0x5a, 0x9a, 0x21)

struct ICoreWebView2Environment3 : public ICoreWebView2Environment2 {
  // Slot 9, with the pointer-info factory at slot 10. The completion handler is a different type
  // from the one for windowed controllers, so the two can't share a handler object without
  // implementing both interfaces.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2CompositionController(HWND ParentWindow, ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2PointerInfo(ICoreWebView2PointerInfo** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment3, 0x80a22ae3, 0xbe7c, 0x4ce2, 0xaf, 0xe1, 0x5a, 0x50, 0x05, 0x6c, 0xde, 0xeb)

struct ICoreWebView2Environment4 : public ICoreWebView2Environment3 {
  // Returned as plain IUnknown, so the caller must query it for the automation interface it needs.
  virtual HRESULT STDMETHODCALLTYPE GetAutomationProviderForWindow(HWND hwnd, IUnknown** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment4, 0x20944379, 0x6dcf, 0x41d6, 0xa0, 0xa0, 0xab, 0xc0, 0xfc, 0x50, 0xde, 0x0d)

struct ICoreWebView2Environment5 : public ICoreWebView2Environment4 {
  // Slots 12 and 13. The add and remove pair follows the same token rule as the version-available
  // event.
  virtual HRESULT STDMETHODCALLTYPE add_BrowserProcessExited(ICoreWebView2BrowserProcessExitedEventHandler* eventHandler, EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_BrowserProcessExited(EventRegistrationToken token) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment5, 0x319e423d, 0xe0d7, 0x4b8d, 0x92, 0x54, 0xae, 0x94, 0x75, 0xde, 0x9b, 0x17)

struct ICoreWebView2Environment6 : public ICoreWebView2Environment5 {
  // Slot 14. An older runtime may not offer this version, so obtain it through QueryInterface and
  // handle refusal instead of casting a base environment pointer.
  virtual HRESULT STDMETHODCALLTYPE CreatePrintSettings(ICoreWebView2PrintSettings** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment6, 0xe59ee362, 0xacbd, 0x4857, 0x9a, 0x8e, 0xd3, 0x64, 0x4d, 0x94, 0x59, 0xa9)

struct ICoreWebView2Environment7 : public ICoreWebView2Environment6 {
  // The string is allocated by the callee and must be released by the caller with CoTaskMemFree,
  // as with the other LPWSTR* results.
  virtual HRESULT STDMETHODCALLTYPE get_UserDataFolder(LPWSTR* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment7, 0x43c22296, 0x3bbd, 0x43a4, 0x9c, 0x00, 0x5c, 0x0d, 0xf6, 0xdd, 0x29, 0xa2)

struct ICoreWebView2Environment8 : public ICoreWebView2Environment7 {
  // Slots 16 to 18 hold the add, the remove and then the query. The order matters even though the
  // query could be used without any subscription.
  virtual HRESULT STDMETHODCALLTYPE add_ProcessInfosChanged(ICoreWebView2ProcessInfosChangedEventHandler* eventHandler, EventRegistrationToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_ProcessInfosChanged(EventRegistrationToken token) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProcessInfos(ICoreWebView2ProcessInfoCollection** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment8, 0xd6eb91dd, 0xc3d2, 0x45e5, 0xbd, 0x29, 0x6d, 0xc2, 0xbc, 0x4d, 0xe9, 0xcf)

struct ICoreWebView2Environment9 : public ICoreWebView2Environment8 {
  // Slot 19: the eight methods from slot 8 to slot 15, the three of version 8 and then this one.
  // Counting this way is a quick check after any edit to the chain.
  virtual HRESULT STDMETHODCALLTYPE CreateContextMenuItem(LPCWSTR Label, IStream* iconStream, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND Kind, ICoreWebView2ContextMenuItem** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment9, 0xf06f41bf, 0x4b5a, 0x49d8, 0xb9, 0xf6, 0xfa, 0x16, 0xcd, 0x29, 0xf2, 0x74)

struct ICoreWebView2Environment10 : public ICoreWebView2Environment9 {
  // First of a two-step sequence: create an options object here, set its properties, then pass it
  // to one of the two creation methods below. Settings changed on it after the controller has been
  // requested should not be relied on.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2ControllerOptions(ICoreWebView2ControllerOptions** value) = 0;
  // Same completion handler type as the creation method without options, so one handler
  // implementation can serve both paths.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2ControllerWithOptions(HWND ParentWindow, ICoreWebView2ControllerOptions* options, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2CompositionControllerWithOptions(HWND ParentWindow, ICoreWebView2ControllerOptions* options, ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler* handler) = 0;
};
__CRT_UUID_DECL(ICoreWebView2Environment10, 0xee0eb9df, 0x6f12, 0x46ce, 0xb5, 0x3f, 0x3f, 0x47, 0xb9, 0xc9, 0x28, 0xe0)

struct ICoreWebView2ControllerOptions : public IUnknown {
  // Starts a separate inheritance chain at slot 3. Unlike the environment options, which this
  // program implements, these objects come from the environment's factory method, so here the
  // declarations are used for outgoing calls.
  virtual HRESULT STDMETHODCALLTYPE get_ProfileName(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ProfileName(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsInPrivateModeEnabled(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_IsInPrivateModeEnabled(BOOL value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ControllerOptions, 0x12aae616, 0x8ccb, 0x44ec, 0xbc, 0xb3, 0xeb, 0x18, 0x31, 0x88, 0x16, 0x35)

struct ICoreWebView2ControllerOptions2 : public ICoreWebView2ControllerOptions {
  // Slots 7 and 8, directly after the four inherited property accessors.
  virtual HRESULT STDMETHODCALLTYPE get_ScriptLocale(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScriptLocale(LPCWSTR value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ControllerOptions2, 0x06c991d8, 0x9e7e, 0x11ed, 0xa8, 0xfc, 0x02, 0x42, 0xac, 0x12, 0x00, 0x02)

struct ICoreWebView2ControllerOptions3 : public ICoreWebView2ControllerOptions2 {
  // Slots 9 and 10. The colour is a structure: the getter fills the caller's storage, while the
  // setter receives it by value, so its field layout must match the runtime's as exactly as the
  // method order.
  virtual HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(COREWEBVIEW2_COLOR value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ControllerOptions3, 0xb32b191a, 0x8998, 0x57ca, 0xb7, 0xcb, 0xe0, 0x46, 0x17, 0xe4, 0xce, 0x4a)

// clang-format on
