// Window, navigation, script and web message events and results.
// Written from the WebView2 binary-interface fact sheet: every method of every version in
// vtable order, so that the slots line up with the runtime's.
#pragma once

#include "host/webview/webview2/com_types.h"

// clang-format off
struct ICoreWebView2WindowCloseRequestedEventHandler : public IUnknown {
  // The arguments are plain IUnknown because this event has no data of its own; sender identifies
  // the web view that asked to close.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, IUnknown* args) = 0;
};
// The id is what a handler's QueryInterface must answer to. A handler implemented here needs this
// declaration for __uuidof, just as the runtime's own objects do when they are queried.
__CRT_UUID_DECL(ICoreWebView2WindowCloseRequestedEventHandler, 0x5c19e9e0, 0x092f, 0x486b, 0xaf, 0xfa, 0xca, 0x82, 0x31, 0x91, 0x30, 0x39)

struct ICoreWebView2NewWindowRequestedEventHandler : public IUnknown {
  // The event object carries both the question and the answer: the handler reads the request from
  // args and writes its decision back into the same object before returning, unless it takes a
  // deferral.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NewWindowRequestedEventHandler, 0xd4c185fe, 0xc81c, 0x4989, 0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51)

struct ICoreWebView2NewWindowRequestedEventArgs : public IUnknown {
  // The caller owns the returned string and frees it with CoTaskMemFree.
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
  // The setter comes before the getter here, at slots 4 and 5, and the same holds for Handled at
  // slots 6 and 7. Putting them in the more usual getter-first order would compile and then pass a
  // pointer where the runtime expects the other kind of argument.
  virtual HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* newWindow) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** newWindow) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;
  // Lets the handler return before it has decided. The event stays open until the deferral is
  // completed, so each path that takes one must also complete it.
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures** value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NewWindowRequestedEventArgs, 0x34acb11c, 0xfc37, 0x4418, 0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9)

struct ICoreWebView2NavigationStartingEventHandler : public IUnknown {
  // Runs before the navigation proceeds, which is why its arguments can still cancel it.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationStartingEventHandler, 0x9adbe429, 0xf36d, 0x432b, 0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3)

struct ICoreWebView2NavigationStartingEventArgs : public IUnknown {
  // Slot 3. Together with the navigation id at slot 9, this gives the address that
  // WebView2FailurePages remembers, since the completion event reports only the id.
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;
  // A server redirect raises the starting event again for the same navigation, so one id can be
  // seen with several addresses before it completes.
  virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* isRedirected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders** requestHeaders) = 0;
  // Getter first this time, at slot 7, with the setter at slot 8: the opposite order to the
  // new-window arguments. Don't make the two interfaces uniform.
  virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
  // A 64-bit value, written whole through the pointer, so the destination must be a UINT64 even in
  // a 32-bit build.
  virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationStartingEventArgs, 0x5b495469, 0xe119, 0x438a, 0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49)

struct ICoreWebView2ContentLoadingEventHandler : public IUnknown {
  // Comes between the starting and completed events of a navigation that gets as far as loading
  // content. Pointer parameters need only a declared type, so the arguments interface doesn't have
  // to be defined for this signature.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ContentLoadingEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ContentLoadingEventHandler, 0x364471e7, 0xf2be, 0x4910, 0xbd, 0xba, 0xd7, 0x20, 0x77, 0xd5, 0x1c, 0x4b)

struct ICoreWebView2NavigationCompletedEventHandler : public IUnknown {
  // Raised for failures as well as successes, so reaching this handler doesn't mean that a page
  // has loaded.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationCompletedEventHandler, 0xd33a35bf, 0x1c49, 0x4f98, 0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c)

struct ICoreWebView2NavigationCompletedEventArgs : public IUnknown {
  // Read success and error status together: the status explains a failure, and both go into
  // WebView2FailurePages::navigation_completed along with the id.
  virtual HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* isSuccess) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* webErrorStatus) = 0;
  // Matches the id from the starting event. Slot 5 here but slot 9 there, so the two arguments
  // types are not interchangeable despite the identical signature.
  virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) = 0;
};
__CRT_UUID_DECL(ICoreWebView2NavigationCompletedEventArgs, 0x30d68b7d, 0x20d9, 0x4752, 0xa9, 0xca, 0xec, 0x84, 0x48, 0xfb, 0xb5, 0xc1)

struct ICoreWebView2ProcessFailedEventHandler : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ProcessFailedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ProcessFailedEventHandler, 0x79e0aea4, 0x990b, 0x42d9, 0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b, 0xc7, 0xf1)

struct ICoreWebView2ProcessFailedEventArgs : public IUnknown {
  // The kind separates, for example, the loss of the whole browser process from that of a single
  // renderer, which call for different recovery: after the former the web view itself has to be
  // recreated.
  virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ProcessFailedEventArgs, 0x8155a9a4, 0x1474, 0x4a86, 0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca)

struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : public IUnknown {
  // On success the result is the id of the registered script, needed if the script is to be
  // removed later. It is an input string owned by the caller of Invoke, so copy it to keep it and
  // don't free it.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, 0xb99369f3, 0x9b11, 0x47b5, 0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17)

struct ICoreWebView2WebMessageReceivedEventHandler : public IUnknown {
  // Each message posted by the page arrives as one call. The message text is not a parameter; it
  // has to be fetched from args.
  virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebMessageReceivedEventHandler, 0x57213f19, 0x00e6, 0x49fa, 0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2)

struct ICoreWebView2WebMessageReceivedEventArgs : public IUnknown {
  // The address of the document that sent the message. Compare it with the expected origin before
  // acting on the content, because the web view may have navigated elsewhere.
  virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) = 0;
  // A posted string keeps its JSON quotes here: hi arrives as the four characters "hi", quotes
  // included. Objects and numbers arrive as their JSON text.
  virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) = 0;
  // Returns an error HRESULT when the page posted something other than a string, so failure here
  // is an ordinary outcome to be handled. For a posted hi it gives the two bare characters.
  virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2WebMessageReceivedEventArgs, 0x0f99a40c, 0xe962, 0x4207, 0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49)

struct ICoreWebView2ExecuteScriptCompletedHandler : public IUnknown {
  // The result is JSON, so a script returning a string yields quoted text, and undefined yields
  // null as a word. The signature equals that of the add-script handler, but the ids differ, so
  // the two remain separate interfaces.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ExecuteScriptCompletedHandler, 0x49511172, 0xcc67, 0x4bca, 0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc)

struct ICoreWebView2ExecuteScriptWithResultCompletedHandler : public IUnknown {
  // errorCode covers the request itself, whereas an exception thrown by the script is reported
  // inside result. Both levels have to be checked.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2ExecuteScriptResult* result) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ExecuteScriptWithResultCompletedHandler, 0x1bb5317b, 0x8238, 0x4c67, 0xa7, 0xff, 0xba, 0xf6, 0x55, 0x8f, 0x28, 0x9d)

struct ICoreWebView2ExecuteScriptResult : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Succeeded(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ResultAsJson(LPWSTR* jsonResult) = 0;
  // Unlike the web message version, this reports through a second output whether the result was a
  // string, so a successful HRESULT alone doesn't mean that text was delivered.
  virtual HRESULT STDMETHODCALLTYPE TryGetResultAsString(LPWSTR* stringResult, BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Exception(ICoreWebView2ScriptException** exception) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ExecuteScriptResult, 0x0ce15963, 0x3698, 0x4df7, 0x93, 0x99, 0x71, 0xed, 0x6c, 0xdd, 0x8c, 0x9f)

struct ICoreWebView2ScriptException : public IUnknown {
  // Slots 3 and 4 are numbers written into 32-bit storage; the three that follow return strings
  // for the caller to free.
  virtual HRESULT STDMETHODCALLTYPE get_LineNumber(UINT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ColumnNumber(UINT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToJson(LPWSTR* value) = 0;
};
__CRT_UUID_DECL(ICoreWebView2ScriptException, 0x054dae00, 0x84a3, 0x49ff, 0xbc, 0x17, 0x40, 0x12, 0xa9, 0x0b, 0xc9, 0xfd)

// clang-format on
