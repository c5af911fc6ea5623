// The WebView2 COM interfaces this program calls or implements, declared by us.
//
// Only the version interfaces the host may use are declared, each in full (with every base
// version) so that vtable slots match the runtime's; ICoreWebView2EnvironmentOptions2 to 5
// and 7 are not declared because our options object does not answer for them. The unit test
// in tests/unit/host/webview/webview2 checks every IID and slot here against the fact sheet.
#pragma once

#include "host/webview/webview2/com_types.h"
#include "host/webview/webview2/controller_interfaces.h"
#include "host/webview/webview2/core_webview_interfaces.h"
#include "host/webview/webview2/environment_interfaces.h"
#include "host/webview/webview2/event_interfaces.h"
#include "host/webview/webview2/web_resource_interfaces.h"
