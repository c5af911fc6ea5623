// The two exports of WebView2Loader.dll that the host resolves, as function pointer types.
// Both are plain C functions with the COM calling convention, exported undecorated.
#pragma once

#include "host/webview/webview2/com_types.h"

using GetAvailableCoreWebView2BrowserVersionStringFunction =
    HRESULT(STDAPICALLTYPE*)(PCWSTR browserExecutableFolder, LPWSTR* versionInfo);

using CreateCoreWebView2EnvironmentWithOptionsFunction = HRESULT(STDAPICALLTYPE*)(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder,
    ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler);

inline constexpr char kGetAvailableCoreWebView2BrowserVersionStringName[] =
    "GetAvailableCoreWebView2BrowserVersionString";
inline constexpr char kCreateCoreWebView2EnvironmentWithOptionsName[] =
    "CreateCoreWebView2EnvironmentWithOptions";
