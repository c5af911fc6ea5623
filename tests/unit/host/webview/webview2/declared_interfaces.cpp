/*
 * Turns the C++ declarations of WebView2 interfaces and of two WebView2 enums into plain tables
 * that tests can walk at run time. One macro pairs a method's name with the vtable slot computed
 * from its member pointer, and another pairs an enumerator's name with its numeric value, so names
 * and numbers come from the same token and cannot drift apart. Each table is built on the first
 * call of its accessor and then shared by reference with later callers. A separate helper writes
 * an interface ID as text, so it can be compared or printed as a string.
 */
#include "unit/host/webview/webview2/declared_interfaces.h"

#include <cstdio>

namespace quillmere {

// Formats an ID as 8-4-4-4-12 lowercase hex digits without braces. The first three fields are
// printed as numbers and the last eight bytes one by one in array order, with a dash after the
// second of them. For example {0xff85c98a, 0x1ba7, 0x4a6b, {0x90, 0xc8, 0x2b, 0x75, 0x2c, 0x89,
// 0xe9, 0xe2}} becomes ff85c98a-1ba7-4a6b-90c8-2b752c89e9e2. Text compared with the result must
// use the same form, since an uppercase or braced spelling of the same ID is a different string.
std::string iid_text(const IID& iid) {
  // Room for 32 hex digits, 4 dashes and the terminating null: 8+1+4+1+4+1+4+1+12 = 36, plus 1.
  // With a smaller buffer snprintf would cut off the last digits without any sign here, because
  // its return value is not looked at.
  char text[37];
  // The zero-padded widths keep each group at its full length, so a field of 0x00a1 prints as 00a1
  // and not as a1; without them different IDs could share a text and the dashes would move. Data1
  // is cast to unsigned long to match %lx whatever integer type the headers give it. The 16-bit
  // fields and the single bytes are promoted to int when passed as variadic arguments, which is
  // why plain %x conversions fit them.
  std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned long>(iid.Data1), iid.Data2, iid.Data3, iid.Data4[0],
                iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6],
                iid.Data4[7]);
  // The std::string return type copies the characters up to the null, so the result does not refer
  // to the local array, which ends with this call.
  return text;
}

// Makes one table row from a single spelling of the method: #method turns the token into its name
// as text, and &interface::method yields the member pointer from which vtable_slot works out the
// position. A name that the interface does not have therefore fails to compile instead of giving a
// wrong row. The form also needs the name to be unique within the interface, since the address of
// an overloaded method would be ambiguous here. Both arguments must be bare identifiers, not
// strings or expressions.
#define QM_DECLARED_METHOD(interface, method) \
  DeclaredMethod { #method, vtable_slot(&interface::method) }

// Lists each interface with its direct parent and only the methods it adds; inherited ones stand
// in the parent's own entry, which comes earlier in the list. Slots run on through such a chain. A
// COM vtable starts with the three IUnknown methods at 0 to 2, so the 58 methods listed for
// ICoreWebView2 take 3 to 60 and those added by ICoreWebView2_2 begin at 61. A new entry must name
// the same interface in the template arguments, the strings and the method rows. The table is a
// function-local static, initialised once even with concurrent first calls, so the returned
// reference stays valid between calls.
const std::vector<DeclaredInterface>& declared_interfaces() {
  // clang-format off
  static const std::vector<DeclaredInterface> interfaces{
    declared_interface<ICoreWebView2EnvironmentOptions, IUnknown>(
        "ICoreWebView2EnvironmentOptions", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, get_AdditionalBrowserArguments),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, put_AdditionalBrowserArguments),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, get_Language),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, put_Language),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, get_TargetCompatibleBrowserVersion),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, put_TargetCompatibleBrowserVersion),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, get_AllowSingleSignOnUsingOSPrimaryAccount),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions, put_AllowSingleSignOnUsingOSPrimaryAccount)}),
    declared_interface<ICoreWebView2EnvironmentOptions6, IUnknown>(
        "ICoreWebView2EnvironmentOptions6", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions6, get_AreBrowserExtensionsEnabled),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions6, put_AreBrowserExtensionsEnabled)}),
    declared_interface<ICoreWebView2EnvironmentOptions8, IUnknown>(
        "ICoreWebView2EnvironmentOptions8", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions8, get_ScrollBarStyle),
         QM_DECLARED_METHOD(ICoreWebView2EnvironmentOptions8, put_ScrollBarStyle)}),
    declared_interface<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, IUnknown>(
        "ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, Invoke)}),
    declared_interface<ICoreWebView2Environment, IUnknown>(
        "ICoreWebView2Environment", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment, CreateCoreWebView2Controller),
         QM_DECLARED_METHOD(ICoreWebView2Environment, CreateWebResourceResponse),
         QM_DECLARED_METHOD(ICoreWebView2Environment, get_BrowserVersionString),
         QM_DECLARED_METHOD(ICoreWebView2Environment, add_NewBrowserVersionAvailable),
         QM_DECLARED_METHOD(ICoreWebView2Environment, remove_NewBrowserVersionAvailable)}),
    declared_interface<ICoreWebView2Environment2, ICoreWebView2Environment>(
        "ICoreWebView2Environment2", "ICoreWebView2Environment",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment2, CreateWebResourceRequest)}),
    declared_interface<ICoreWebView2Environment3, ICoreWebView2Environment2>(
        "ICoreWebView2Environment3", "ICoreWebView2Environment2",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment3, CreateCoreWebView2CompositionController),
         QM_DECLARED_METHOD(ICoreWebView2Environment3, CreateCoreWebView2PointerInfo)}),
    declared_interface<ICoreWebView2Environment4, ICoreWebView2Environment3>(
        "ICoreWebView2Environment4", "ICoreWebView2Environment3",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment4, GetAutomationProviderForWindow)}),
    declared_interface<ICoreWebView2Environment5, ICoreWebView2Environment4>(
        "ICoreWebView2Environment5", "ICoreWebView2Environment4",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment5, add_BrowserProcessExited),
         QM_DECLARED_METHOD(ICoreWebView2Environment5, remove_BrowserProcessExited)}),
    declared_interface<ICoreWebView2Environment6, ICoreWebView2Environment5>(
        "ICoreWebView2Environment6", "ICoreWebView2Environment5",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment6, CreatePrintSettings)}),
    declared_interface<ICoreWebView2Environment7, ICoreWebView2Environment6>(
        "ICoreWebView2Environment7", "ICoreWebView2Environment6",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment7, get_UserDataFolder)}),
    declared_interface<ICoreWebView2Environment8, ICoreWebView2Environment7>(
        "ICoreWebView2Environment8", "ICoreWebView2Environment7",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment8, add_ProcessInfosChanged),
         QM_DECLARED_METHOD(ICoreWebView2Environment8, remove_ProcessInfosChanged),
         QM_DECLARED_METHOD(ICoreWebView2Environment8, GetProcessInfos)}),
    declared_interface<ICoreWebView2Environment9, ICoreWebView2Environment8>(
        "ICoreWebView2Environment9", "ICoreWebView2Environment8",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment9, CreateContextMenuItem)}),
    declared_interface<ICoreWebView2Environment10, ICoreWebView2Environment9>(
        "ICoreWebView2Environment10", "ICoreWebView2Environment9",
        {
         QM_DECLARED_METHOD(ICoreWebView2Environment10, CreateCoreWebView2ControllerOptions),
         QM_DECLARED_METHOD(ICoreWebView2Environment10, CreateCoreWebView2ControllerWithOptions),
         QM_DECLARED_METHOD(ICoreWebView2Environment10, CreateCoreWebView2CompositionControllerWithOptions)}),
    declared_interface<ICoreWebView2ControllerOptions, IUnknown>(
        "ICoreWebView2ControllerOptions", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions, get_ProfileName),
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions, put_ProfileName),
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions, get_IsInPrivateModeEnabled),
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions, put_IsInPrivateModeEnabled)}),
    declared_interface<ICoreWebView2ControllerOptions2, ICoreWebView2ControllerOptions>(
        "ICoreWebView2ControllerOptions2", "ICoreWebView2ControllerOptions",
        {
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions2, get_ScriptLocale),
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions2, put_ScriptLocale)}),
    declared_interface<ICoreWebView2ControllerOptions3, ICoreWebView2ControllerOptions2>(
        "ICoreWebView2ControllerOptions3", "ICoreWebView2ControllerOptions2",
        {
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions3, get_DefaultBackgroundColor),
         QM_DECLARED_METHOD(ICoreWebView2ControllerOptions3, put_DefaultBackgroundColor)}),
    declared_interface<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, IUnknown>(
        "ICoreWebView2CreateCoreWebView2ControllerCompletedHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, Invoke)}),
    declared_interface<ICoreWebView2Controller, IUnknown>(
        "ICoreWebView2Controller", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2Controller, get_IsVisible),
         QM_DECLARED_METHOD(ICoreWebView2Controller, put_IsVisible),
         QM_DECLARED_METHOD(ICoreWebView2Controller, get_Bounds),
         QM_DECLARED_METHOD(ICoreWebView2Controller, put_Bounds),
         QM_DECLARED_METHOD(ICoreWebView2Controller, get_ZoomFactor),
         QM_DECLARED_METHOD(ICoreWebView2Controller, put_ZoomFactor),
         QM_DECLARED_METHOD(ICoreWebView2Controller, add_ZoomFactorChanged),
         QM_DECLARED_METHOD(ICoreWebView2Controller, remove_ZoomFactorChanged),
         QM_DECLARED_METHOD(ICoreWebView2Controller, SetBoundsAndZoomFactor),
         QM_DECLARED_METHOD(ICoreWebView2Controller, MoveFocus),
         QM_DECLARED_METHOD(ICoreWebView2Controller, add_MoveFocusRequested),
         QM_DECLARED_METHOD(ICoreWebView2Controller, remove_MoveFocusRequested),
         QM_DECLARED_METHOD(ICoreWebView2Controller, add_GotFocus),
         QM_DECLARED_METHOD(ICoreWebView2Controller, remove_GotFocus),
         QM_DECLARED_METHOD(ICoreWebView2Controller, add_LostFocus),
         QM_DECLARED_METHOD(ICoreWebView2Controller, remove_LostFocus),
         QM_DECLARED_METHOD(ICoreWebView2Controller, add_AcceleratorKeyPressed),
         QM_DECLARED_METHOD(ICoreWebView2Controller, remove_AcceleratorKeyPressed),
         QM_DECLARED_METHOD(ICoreWebView2Controller, get_ParentWindow),
         QM_DECLARED_METHOD(ICoreWebView2Controller, put_ParentWindow),
         QM_DECLARED_METHOD(ICoreWebView2Controller, NotifyParentWindowPositionChanged),
         QM_DECLARED_METHOD(ICoreWebView2Controller, Close),
         QM_DECLARED_METHOD(ICoreWebView2Controller, get_CoreWebView2)}),
    declared_interface<ICoreWebView2Controller2, ICoreWebView2Controller>(
        "ICoreWebView2Controller2", "ICoreWebView2Controller",
        {
         QM_DECLARED_METHOD(ICoreWebView2Controller2, get_DefaultBackgroundColor),
         QM_DECLARED_METHOD(ICoreWebView2Controller2, put_DefaultBackgroundColor)}),
    declared_interface<ICoreWebView2, IUnknown>(
        "ICoreWebView2", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2, get_Settings),
         QM_DECLARED_METHOD(ICoreWebView2, get_Source),
         QM_DECLARED_METHOD(ICoreWebView2, Navigate),
         QM_DECLARED_METHOD(ICoreWebView2, NavigateToString),
         QM_DECLARED_METHOD(ICoreWebView2, add_NavigationStarting),
         QM_DECLARED_METHOD(ICoreWebView2, remove_NavigationStarting),
         QM_DECLARED_METHOD(ICoreWebView2, add_ContentLoading),
         QM_DECLARED_METHOD(ICoreWebView2, remove_ContentLoading),
         QM_DECLARED_METHOD(ICoreWebView2, add_SourceChanged),
         QM_DECLARED_METHOD(ICoreWebView2, remove_SourceChanged),
         QM_DECLARED_METHOD(ICoreWebView2, add_HistoryChanged),
         QM_DECLARED_METHOD(ICoreWebView2, remove_HistoryChanged),
         QM_DECLARED_METHOD(ICoreWebView2, add_NavigationCompleted),
         QM_DECLARED_METHOD(ICoreWebView2, remove_NavigationCompleted),
         QM_DECLARED_METHOD(ICoreWebView2, add_FrameNavigationStarting),
         QM_DECLARED_METHOD(ICoreWebView2, remove_FrameNavigationStarting),
         QM_DECLARED_METHOD(ICoreWebView2, add_FrameNavigationCompleted),
         QM_DECLARED_METHOD(ICoreWebView2, remove_FrameNavigationCompleted),
         QM_DECLARED_METHOD(ICoreWebView2, add_ScriptDialogOpening),
         QM_DECLARED_METHOD(ICoreWebView2, remove_ScriptDialogOpening),
         QM_DECLARED_METHOD(ICoreWebView2, add_PermissionRequested),
         QM_DECLARED_METHOD(ICoreWebView2, remove_PermissionRequested),
         QM_DECLARED_METHOD(ICoreWebView2, add_ProcessFailed),
         QM_DECLARED_METHOD(ICoreWebView2, remove_ProcessFailed),
         QM_DECLARED_METHOD(ICoreWebView2, AddScriptToExecuteOnDocumentCreated),
         QM_DECLARED_METHOD(ICoreWebView2, RemoveScriptToExecuteOnDocumentCreated),
         QM_DECLARED_METHOD(ICoreWebView2, ExecuteScript),
         QM_DECLARED_METHOD(ICoreWebView2, CapturePreview),
         QM_DECLARED_METHOD(ICoreWebView2, Reload),
         QM_DECLARED_METHOD(ICoreWebView2, PostWebMessageAsJson),
         QM_DECLARED_METHOD(ICoreWebView2, PostWebMessageAsString),
         QM_DECLARED_METHOD(ICoreWebView2, add_WebMessageReceived),
         QM_DECLARED_METHOD(ICoreWebView2, remove_WebMessageReceived),
         QM_DECLARED_METHOD(ICoreWebView2, CallDevToolsProtocolMethod),
         QM_DECLARED_METHOD(ICoreWebView2, get_BrowserProcessId),
         QM_DECLARED_METHOD(ICoreWebView2, get_CanGoBack),
         QM_DECLARED_METHOD(ICoreWebView2, get_CanGoForward),
         QM_DECLARED_METHOD(ICoreWebView2, GoBack),
         QM_DECLARED_METHOD(ICoreWebView2, GoForward),
         QM_DECLARED_METHOD(ICoreWebView2, GetDevToolsProtocolEventReceiver),
         QM_DECLARED_METHOD(ICoreWebView2, Stop),
         QM_DECLARED_METHOD(ICoreWebView2, add_NewWindowRequested),
         QM_DECLARED_METHOD(ICoreWebView2, remove_NewWindowRequested),
         QM_DECLARED_METHOD(ICoreWebView2, add_DocumentTitleChanged),
         QM_DECLARED_METHOD(ICoreWebView2, remove_DocumentTitleChanged),
         QM_DECLARED_METHOD(ICoreWebView2, get_DocumentTitle),
         QM_DECLARED_METHOD(ICoreWebView2, AddHostObjectToScript),
         QM_DECLARED_METHOD(ICoreWebView2, RemoveHostObjectFromScript),
         QM_DECLARED_METHOD(ICoreWebView2, OpenDevToolsWindow),
         QM_DECLARED_METHOD(ICoreWebView2, add_ContainsFullScreenElementChanged),
         QM_DECLARED_METHOD(ICoreWebView2, remove_ContainsFullScreenElementChanged),
         QM_DECLARED_METHOD(ICoreWebView2, get_ContainsFullScreenElement),
         QM_DECLARED_METHOD(ICoreWebView2, add_WebResourceRequested),
         QM_DECLARED_METHOD(ICoreWebView2, remove_WebResourceRequested),
         QM_DECLARED_METHOD(ICoreWebView2, AddWebResourceRequestedFilter),
         QM_DECLARED_METHOD(ICoreWebView2, RemoveWebResourceRequestedFilter),
         QM_DECLARED_METHOD(ICoreWebView2, add_WindowCloseRequested),
         QM_DECLARED_METHOD(ICoreWebView2, remove_WindowCloseRequested)}),
    declared_interface<ICoreWebView2_2, ICoreWebView2>(
        "ICoreWebView2_2", "ICoreWebView2",
        {
         QM_DECLARED_METHOD(ICoreWebView2_2, add_WebResourceResponseReceived),
         QM_DECLARED_METHOD(ICoreWebView2_2, remove_WebResourceResponseReceived),
         QM_DECLARED_METHOD(ICoreWebView2_2, NavigateWithWebResourceRequest),
         QM_DECLARED_METHOD(ICoreWebView2_2, add_DOMContentLoaded),
         QM_DECLARED_METHOD(ICoreWebView2_2, remove_DOMContentLoaded),
         QM_DECLARED_METHOD(ICoreWebView2_2, get_CookieManager),
         QM_DECLARED_METHOD(ICoreWebView2_2, get_Environment)}),
    declared_interface<ICoreWebView2_3, ICoreWebView2_2>(
        "ICoreWebView2_3", "ICoreWebView2_2",
        {
         QM_DECLARED_METHOD(ICoreWebView2_3, TrySuspend),
         QM_DECLARED_METHOD(ICoreWebView2_3, Resume),
         QM_DECLARED_METHOD(ICoreWebView2_3, get_IsSuspended),
         QM_DECLARED_METHOD(ICoreWebView2_3, SetVirtualHostNameToFolderMapping),
         QM_DECLARED_METHOD(ICoreWebView2_3, ClearVirtualHostNameToFolderMapping)}),
    declared_interface<ICoreWebView2_4, ICoreWebView2_3>(
        "ICoreWebView2_4", "ICoreWebView2_3",
        {
         QM_DECLARED_METHOD(ICoreWebView2_4, add_FrameCreated),
         QM_DECLARED_METHOD(ICoreWebView2_4, remove_FrameCreated),
         QM_DECLARED_METHOD(ICoreWebView2_4, add_DownloadStarting),
         QM_DECLARED_METHOD(ICoreWebView2_4, remove_DownloadStarting)}),
    declared_interface<ICoreWebView2_5, ICoreWebView2_4>(
        "ICoreWebView2_5", "ICoreWebView2_4",
        {
         QM_DECLARED_METHOD(ICoreWebView2_5, add_ClientCertificateRequested),
         QM_DECLARED_METHOD(ICoreWebView2_5, remove_ClientCertificateRequested)}),
    declared_interface<ICoreWebView2_6, ICoreWebView2_5>(
        "ICoreWebView2_6", "ICoreWebView2_5",
        {
         QM_DECLARED_METHOD(ICoreWebView2_6, OpenTaskManagerWindow)}),
    declared_interface<ICoreWebView2_7, ICoreWebView2_6>(
        "ICoreWebView2_7", "ICoreWebView2_6",
        {
         QM_DECLARED_METHOD(ICoreWebView2_7, PrintToPdf)}),
    declared_interface<ICoreWebView2_8, ICoreWebView2_7>(
        "ICoreWebView2_8", "ICoreWebView2_7",
        {
         QM_DECLARED_METHOD(ICoreWebView2_8, add_IsMutedChanged),
         QM_DECLARED_METHOD(ICoreWebView2_8, remove_IsMutedChanged),
         QM_DECLARED_METHOD(ICoreWebView2_8, get_IsMuted),
         QM_DECLARED_METHOD(ICoreWebView2_8, put_IsMuted),
         QM_DECLARED_METHOD(ICoreWebView2_8, add_IsDocumentPlayingAudioChanged),
         QM_DECLARED_METHOD(ICoreWebView2_8, remove_IsDocumentPlayingAudioChanged),
         QM_DECLARED_METHOD(ICoreWebView2_8, get_IsDocumentPlayingAudio)}),
    declared_interface<ICoreWebView2_9, ICoreWebView2_8>(
        "ICoreWebView2_9", "ICoreWebView2_8",
        {
         QM_DECLARED_METHOD(ICoreWebView2_9, add_IsDefaultDownloadDialogOpenChanged),
         QM_DECLARED_METHOD(ICoreWebView2_9, remove_IsDefaultDownloadDialogOpenChanged),
         QM_DECLARED_METHOD(ICoreWebView2_9, get_IsDefaultDownloadDialogOpen),
         QM_DECLARED_METHOD(ICoreWebView2_9, OpenDefaultDownloadDialog),
         QM_DECLARED_METHOD(ICoreWebView2_9, CloseDefaultDownloadDialog),
         QM_DECLARED_METHOD(ICoreWebView2_9, get_DefaultDownloadDialogCornerAlignment),
         QM_DECLARED_METHOD(ICoreWebView2_9, put_DefaultDownloadDialogCornerAlignment),
         QM_DECLARED_METHOD(ICoreWebView2_9, get_DefaultDownloadDialogMargin),
         QM_DECLARED_METHOD(ICoreWebView2_9, put_DefaultDownloadDialogMargin)}),
    declared_interface<ICoreWebView2_10, ICoreWebView2_9>(
        "ICoreWebView2_10", "ICoreWebView2_9",
        {
         QM_DECLARED_METHOD(ICoreWebView2_10, add_BasicAuthenticationRequested),
         QM_DECLARED_METHOD(ICoreWebView2_10, remove_BasicAuthenticationRequested)}),
    declared_interface<ICoreWebView2_11, ICoreWebView2_10>(
        "ICoreWebView2_11", "ICoreWebView2_10",
        {
         QM_DECLARED_METHOD(ICoreWebView2_11, CallDevToolsProtocolMethodForSession),
         QM_DECLARED_METHOD(ICoreWebView2_11, add_ContextMenuRequested),
         QM_DECLARED_METHOD(ICoreWebView2_11, remove_ContextMenuRequested)}),
    declared_interface<ICoreWebView2_12, ICoreWebView2_11>(
        "ICoreWebView2_12", "ICoreWebView2_11",
        {
         QM_DECLARED_METHOD(ICoreWebView2_12, add_StatusBarTextChanged),
         QM_DECLARED_METHOD(ICoreWebView2_12, remove_StatusBarTextChanged),
         QM_DECLARED_METHOD(ICoreWebView2_12, get_StatusBarText)}),
    declared_interface<ICoreWebView2_13, ICoreWebView2_12>(
        "ICoreWebView2_13", "ICoreWebView2_12",
        {
         QM_DECLARED_METHOD(ICoreWebView2_13, get_Profile)}),
    declared_interface<ICoreWebView2_14, ICoreWebView2_13>(
        "ICoreWebView2_14", "ICoreWebView2_13",
        {
         QM_DECLARED_METHOD(ICoreWebView2_14, add_ServerCertificateErrorDetected),
         QM_DECLARED_METHOD(ICoreWebView2_14, remove_ServerCertificateErrorDetected),
         QM_DECLARED_METHOD(ICoreWebView2_14, ClearServerCertificateErrorActions)}),
    declared_interface<ICoreWebView2_15, ICoreWebView2_14>(
        "ICoreWebView2_15", "ICoreWebView2_14",
        {
         QM_DECLARED_METHOD(ICoreWebView2_15, add_FaviconChanged),
         QM_DECLARED_METHOD(ICoreWebView2_15, remove_FaviconChanged),
         QM_DECLARED_METHOD(ICoreWebView2_15, get_FaviconUri),
         QM_DECLARED_METHOD(ICoreWebView2_15, GetFavicon)}),
    declared_interface<ICoreWebView2_16, ICoreWebView2_15>(
        "ICoreWebView2_16", "ICoreWebView2_15",
        {
         QM_DECLARED_METHOD(ICoreWebView2_16, Print),
         QM_DECLARED_METHOD(ICoreWebView2_16, ShowPrintUI),
         QM_DECLARED_METHOD(ICoreWebView2_16, PrintToPdfStream)}),
    declared_interface<ICoreWebView2_17, ICoreWebView2_16>(
        "ICoreWebView2_17", "ICoreWebView2_16",
        {
         QM_DECLARED_METHOD(ICoreWebView2_17, PostSharedBufferToScript)}),
    declared_interface<ICoreWebView2_18, ICoreWebView2_17>(
        "ICoreWebView2_18", "ICoreWebView2_17",
        {
         QM_DECLARED_METHOD(ICoreWebView2_18, add_LaunchingExternalUriScheme),
         QM_DECLARED_METHOD(ICoreWebView2_18, remove_LaunchingExternalUriScheme)}),
    declared_interface<ICoreWebView2_19, ICoreWebView2_18>(
        "ICoreWebView2_19", "ICoreWebView2_18",
        {
         QM_DECLARED_METHOD(ICoreWebView2_19, get_MemoryUsageTargetLevel),
         QM_DECLARED_METHOD(ICoreWebView2_19, put_MemoryUsageTargetLevel)}),
    declared_interface<ICoreWebView2_20, ICoreWebView2_19>(
        "ICoreWebView2_20", "ICoreWebView2_19",
        {
         QM_DECLARED_METHOD(ICoreWebView2_20, get_FrameId)}),
    declared_interface<ICoreWebView2_21, ICoreWebView2_20>(
        "ICoreWebView2_21", "ICoreWebView2_20",
        {
         QM_DECLARED_METHOD(ICoreWebView2_21, ExecuteScriptWithResult)}),
    declared_interface<ICoreWebView2_22, ICoreWebView2_21>(
        "ICoreWebView2_22", "ICoreWebView2_21",
        {
         QM_DECLARED_METHOD(ICoreWebView2_22, AddWebResourceRequestedFilterWithRequestSourceKinds),
         QM_DECLARED_METHOD(ICoreWebView2_22, RemoveWebResourceRequestedFilterWithRequestSourceKinds)}),
    declared_interface<ICoreWebView2Profile, IUnknown>(
        "ICoreWebView2Profile", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2Profile, get_ProfileName),
         QM_DECLARED_METHOD(ICoreWebView2Profile, get_IsInPrivateModeEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Profile, get_ProfilePath),
         QM_DECLARED_METHOD(ICoreWebView2Profile, get_DefaultDownloadFolderPath),
         QM_DECLARED_METHOD(ICoreWebView2Profile, put_DefaultDownloadFolderPath),
         QM_DECLARED_METHOD(ICoreWebView2Profile, get_PreferredColorScheme),
         QM_DECLARED_METHOD(ICoreWebView2Profile, put_PreferredColorScheme)}),
    declared_interface<ICoreWebView2Settings, IUnknown>(
        "ICoreWebView2Settings", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_IsScriptEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_IsScriptEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_IsWebMessageEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_IsWebMessageEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_AreDefaultScriptDialogsEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_AreDefaultScriptDialogsEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_IsStatusBarEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_IsStatusBarEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_AreDevToolsEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_AreDevToolsEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_AreDefaultContextMenusEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_AreDefaultContextMenusEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_AreHostObjectsAllowed),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_AreHostObjectsAllowed),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_IsZoomControlEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_IsZoomControlEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, get_IsBuiltInErrorPageEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings, put_IsBuiltInErrorPageEnabled)}),
    declared_interface<ICoreWebView2Settings2, ICoreWebView2Settings>(
        "ICoreWebView2Settings2", "ICoreWebView2Settings",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings2, get_UserAgent),
         QM_DECLARED_METHOD(ICoreWebView2Settings2, put_UserAgent)}),
    declared_interface<ICoreWebView2Settings3, ICoreWebView2Settings2>(
        "ICoreWebView2Settings3", "ICoreWebView2Settings2",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings3, get_AreBrowserAcceleratorKeysEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings3, put_AreBrowserAcceleratorKeysEnabled)}),
    declared_interface<ICoreWebView2Settings4, ICoreWebView2Settings3>(
        "ICoreWebView2Settings4", "ICoreWebView2Settings3",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings4, get_IsPasswordAutosaveEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings4, put_IsPasswordAutosaveEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings4, get_IsGeneralAutofillEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings4, put_IsGeneralAutofillEnabled)}),
    declared_interface<ICoreWebView2Settings5, ICoreWebView2Settings4>(
        "ICoreWebView2Settings5", "ICoreWebView2Settings4",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings5, get_IsPinchZoomEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings5, put_IsPinchZoomEnabled)}),
    declared_interface<ICoreWebView2Settings6, ICoreWebView2Settings5>(
        "ICoreWebView2Settings6", "ICoreWebView2Settings5",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings6, get_IsSwipeNavigationEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings6, put_IsSwipeNavigationEnabled)}),
    declared_interface<ICoreWebView2Settings7, ICoreWebView2Settings6>(
        "ICoreWebView2Settings7", "ICoreWebView2Settings6",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings7, get_HiddenPdfToolbarItems),
         QM_DECLARED_METHOD(ICoreWebView2Settings7, put_HiddenPdfToolbarItems)}),
    declared_interface<ICoreWebView2Settings8, ICoreWebView2Settings7>(
        "ICoreWebView2Settings8", "ICoreWebView2Settings7",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings8, get_IsReputationCheckingRequired),
         QM_DECLARED_METHOD(ICoreWebView2Settings8, put_IsReputationCheckingRequired)}),
    declared_interface<ICoreWebView2Settings9, ICoreWebView2Settings8>(
        "ICoreWebView2Settings9", "ICoreWebView2Settings8",
        {
         QM_DECLARED_METHOD(ICoreWebView2Settings9, get_IsNonClientRegionSupportEnabled),
         QM_DECLARED_METHOD(ICoreWebView2Settings9, put_IsNonClientRegionSupportEnabled)}),
    declared_interface<ICoreWebView2WindowCloseRequestedEventHandler, IUnknown>(
        "ICoreWebView2WindowCloseRequestedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WindowCloseRequestedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2NewWindowRequestedEventHandler, IUnknown>(
        "ICoreWebView2NewWindowRequestedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2NewWindowRequestedEventArgs, IUnknown>(
        "ICoreWebView2NewWindowRequestedEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, get_Uri),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, put_NewWindow),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, get_NewWindow),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, put_Handled),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, get_Handled),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, get_IsUserInitiated),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, GetDeferral),
         QM_DECLARED_METHOD(ICoreWebView2NewWindowRequestedEventArgs, get_WindowFeatures)}),
    declared_interface<ICoreWebView2NavigationStartingEventHandler, IUnknown>(
        "ICoreWebView2NavigationStartingEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventHandler, Invoke)}),
    declared_interface<ICoreWebView2NavigationStartingEventArgs, IUnknown>(
        "ICoreWebView2NavigationStartingEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_Uri),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_IsUserInitiated),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_IsRedirected),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_RequestHeaders),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_Cancel),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, put_Cancel),
         QM_DECLARED_METHOD(ICoreWebView2NavigationStartingEventArgs, get_NavigationId)}),
    declared_interface<ICoreWebView2ContentLoadingEventHandler, IUnknown>(
        "ICoreWebView2ContentLoadingEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ContentLoadingEventHandler, Invoke)}),
    declared_interface<ICoreWebView2NavigationCompletedEventHandler, IUnknown>(
        "ICoreWebView2NavigationCompletedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NavigationCompletedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2NavigationCompletedEventArgs, IUnknown>(
        "ICoreWebView2NavigationCompletedEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2NavigationCompletedEventArgs, get_IsSuccess),
         QM_DECLARED_METHOD(ICoreWebView2NavigationCompletedEventArgs, get_WebErrorStatus),
         QM_DECLARED_METHOD(ICoreWebView2NavigationCompletedEventArgs, get_NavigationId)}),
    declared_interface<ICoreWebView2ProcessFailedEventHandler, IUnknown>(
        "ICoreWebView2ProcessFailedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ProcessFailedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2ProcessFailedEventArgs, IUnknown>(
        "ICoreWebView2ProcessFailedEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ProcessFailedEventArgs, get_ProcessFailedKind)}),
    declared_interface<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, IUnknown>(
        "ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, Invoke)}),
    declared_interface<ICoreWebView2WebMessageReceivedEventHandler, IUnknown>(
        "ICoreWebView2WebMessageReceivedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebMessageReceivedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2WebMessageReceivedEventArgs, IUnknown>(
        "ICoreWebView2WebMessageReceivedEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebMessageReceivedEventArgs, get_Source),
         QM_DECLARED_METHOD(ICoreWebView2WebMessageReceivedEventArgs, get_WebMessageAsJson),
         QM_DECLARED_METHOD(ICoreWebView2WebMessageReceivedEventArgs, TryGetWebMessageAsString)}),
    declared_interface<ICoreWebView2ExecuteScriptCompletedHandler, IUnknown>(
        "ICoreWebView2ExecuteScriptCompletedHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptCompletedHandler, Invoke)}),
    declared_interface<ICoreWebView2ExecuteScriptWithResultCompletedHandler, IUnknown>(
        "ICoreWebView2ExecuteScriptWithResultCompletedHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptWithResultCompletedHandler, Invoke)}),
    declared_interface<ICoreWebView2ExecuteScriptResult, IUnknown>(
        "ICoreWebView2ExecuteScriptResult", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptResult, get_Succeeded),
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptResult, get_ResultAsJson),
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptResult, TryGetResultAsString),
         QM_DECLARED_METHOD(ICoreWebView2ExecuteScriptResult, get_Exception)}),
    declared_interface<ICoreWebView2ScriptException, IUnknown>(
        "ICoreWebView2ScriptException", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2ScriptException, get_LineNumber),
         QM_DECLARED_METHOD(ICoreWebView2ScriptException, get_ColumnNumber),
         QM_DECLARED_METHOD(ICoreWebView2ScriptException, get_Name),
         QM_DECLARED_METHOD(ICoreWebView2ScriptException, get_Message),
         QM_DECLARED_METHOD(ICoreWebView2ScriptException, get_ToJson)}),
    declared_interface<ICoreWebView2WebResourceRequestedEventHandler, IUnknown>(
        "ICoreWebView2WebResourceRequestedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2WebResourceRequestedEventArgs, IUnknown>(
        "ICoreWebView2WebResourceRequestedEventArgs", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs, get_Request),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs, get_Response),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs, put_Response),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs, GetDeferral),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs, get_ResourceContext)}),
    declared_interface<ICoreWebView2WebResourceRequestedEventArgs2, ICoreWebView2WebResourceRequestedEventArgs>(
        "ICoreWebView2WebResourceRequestedEventArgs2", "ICoreWebView2WebResourceRequestedEventArgs",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequestedEventArgs2, get_RequestedSourceKind)}),
    declared_interface<ICoreWebView2WebResourceRequest, IUnknown>(
        "ICoreWebView2WebResourceRequest", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, get_Uri),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, put_Uri),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, get_Method),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, put_Method),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, get_Content),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, put_Content),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceRequest, get_Headers)}),
    declared_interface<ICoreWebView2WebResourceResponse, IUnknown>(
        "ICoreWebView2WebResourceResponse", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, get_Content),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, put_Content),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, get_Headers),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, get_StatusCode),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, put_StatusCode),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, get_ReasonPhrase),
         QM_DECLARED_METHOD(ICoreWebView2WebResourceResponse, put_ReasonPhrase)}),
    declared_interface<ICoreWebView2HttpRequestHeaders, IUnknown>(
        "ICoreWebView2HttpRequestHeaders", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, GetHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, GetHeaders),
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, Contains),
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, SetHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, RemoveHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpRequestHeaders, GetIterator)}),
    declared_interface<ICoreWebView2HttpResponseHeaders, IUnknown>(
        "ICoreWebView2HttpResponseHeaders", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2HttpResponseHeaders, AppendHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpResponseHeaders, Contains),
         QM_DECLARED_METHOD(ICoreWebView2HttpResponseHeaders, GetHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpResponseHeaders, GetHeaders),
         QM_DECLARED_METHOD(ICoreWebView2HttpResponseHeaders, GetIterator)}),
    declared_interface<ICoreWebView2HttpHeadersCollectionIterator, IUnknown>(
        "ICoreWebView2HttpHeadersCollectionIterator", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2HttpHeadersCollectionIterator, GetCurrentHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpHeadersCollectionIterator, get_HasCurrentHeader),
         QM_DECLARED_METHOD(ICoreWebView2HttpHeadersCollectionIterator, MoveNext)}),
    declared_interface<ICoreWebView2Deferral, IUnknown>(
        "ICoreWebView2Deferral", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2Deferral, Complete)}),
    declared_interface<ICoreWebView2FocusChangedEventHandler, IUnknown>(
        "ICoreWebView2FocusChangedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2FocusChangedEventHandler, Invoke)}),
    declared_interface<ICoreWebView2MoveFocusRequestedEventHandler, IUnknown>(
        "ICoreWebView2MoveFocusRequestedEventHandler", "IUnknown",
        {
         QM_DECLARED_METHOD(ICoreWebView2MoveFocusRequestedEventHandler, Invoke)}),
  };
  // clang-format on
  return interfaces;
}

// Takes the enum as a template parameter so that one helper serves different enum types, with the
// compiler deducing which one from the value. The two names arrive as string_view, which does not
// own its characters, so callers should pass text that lives as long as the row may be used. The
// macro below passes string literals, which last for the whole program.
template <typename Enum>
DeclaredEnumValue declared_enum_value(std::string_view type, std::string_view member, Enum value) {
  // The explicit cast brings values of different enums to one common integer type, and it is
  // needed for a scoped enum, which has no implicit conversion. Sixty-four bits hold both negative
  // values and the full unsigned 32-bit range, so no enumerator of a 32-bit enum changes its value
  // on the way.
  return DeclaredEnumValue{type, member, static_cast<std::int64_t>(value)};
}

// Builds the row from the type name and the enumerator's suffix, joining them with an underscore:
// COREWEBVIEW2_WEB_ERROR_STATUS and TIMEOUT give the two texts as written plus the value of
// COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT. The member text thus lacks the type prefix, and a lookup
// must use the short form. The # and ## operators take their arguments unexpanded, so a suffix
// that some Windows header also defines as a macro still comes through as spelled. A suffix
// without a matching enumerator does not compile.
#define QM_DECLARED_ENUM_VALUE(type, member) declared_enum_value(#type, #member, type##_##member)

// Holds 19 web error statuses followed by 10 process failure kinds in one flat list, so a reader
// has to select by type before looking at the member name or the number; the same number can occur
// under both types. No value is written out here: each comes from the enumerator the compiler
// sees, so a changed header changes the table with it. An enumerator added to the header does not
// appear until a row is added by hand. As with the interface table, the list is built on the first
// call and handed out as a constant reference to a static.
const std::vector<DeclaredEnumValue>& declared_enum_values() {
  // clang-format off
  static const std::vector<DeclaredEnumValue> values{
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, UNKNOWN),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CERTIFICATE_COMMON_NAME_IS_INCORRECT),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CERTIFICATE_EXPIRED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CLIENT_CERTIFICATE_CONTAINS_ERRORS),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CERTIFICATE_REVOKED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CERTIFICATE_IS_INVALID),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, SERVER_UNREACHABLE),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, TIMEOUT),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, ERROR_HTTP_INVALID_SERVER_RESPONSE),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CONNECTION_ABORTED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CONNECTION_RESET),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, DISCONNECTED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, CANNOT_CONNECT),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, HOST_NAME_NOT_RESOLVED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, OPERATION_CANCELED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, REDIRECT_FAILED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, UNEXPECTED_ERROR),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, VALID_AUTHENTICATION_CREDENTIALS_REQUIRED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_WEB_ERROR_STATUS, VALID_PROXY_AUTHENTICATION_REQUIRED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, BROWSER_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, RENDER_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, RENDER_PROCESS_UNRESPONSIVE),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, FRAME_RENDER_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, UTILITY_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, SANDBOX_HELPER_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, GPU_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, PPAPI_PLUGIN_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, PPAPI_BROKER_PROCESS_EXITED),
    QM_DECLARED_ENUM_VALUE(COREWEBVIEW2_PROCESS_FAILED_KIND, UNKNOWN_PROCESS_EXITED),
  };
  // clang-format on
  return values;
}

}  // namespace quillmere
