// Types shared by the WebView2 COM declarations: the runtime's enums and structs, and
// forward declarations of every interface that appears in a signature. Written from the
// WebView2 binary-interface fact sheet; nothing here is Microsoft's header text.
#pragma once

#include <cstdint>

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <oaidl.h>
#include <eventtoken.h>
// clang-format on

// Every WebView2 enum is 32 bits wide; flag enums are unsigned so that ..._ALL (0xFFFFFFFF)
// neither widens nor turns negative.

enum COREWEBVIEW2_PREFERRED_COLOR_SCHEME : std::int32_t {
  // The host's ColourScheme numbers its values differently: kLight is 0 and kDark is 1, so a plain
  // cast would turn kLight into AUTO and kDark into LIGHT. Map the two by name.
  COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO = 0,
  COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT = 1,
  COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK = 2,
};

// These are consecutive numbers, not bits, so contexts can't be combined in one value: IMAGE |
// MEDIA is 3 | 4 = 7, which is XML_HTTP_REQUEST. ALL is 0, so a mask test against it is false for
// every context; compare for equality.
enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT : std::int32_t {
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL = 0,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT = 1,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET = 2,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE = 3,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MEDIA = 4,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT = 5,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT = 6,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_XML_HTTP_REQUEST = 7,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH = 8,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_TEXT_TRACK = 9,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_EVENT_SOURCE = 10,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET = 11,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MANIFEST = 12,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SIGNED_EXCHANGE = 13,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_PING = 14,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_CSP_VIOLATION_REPORT = 15,
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER = 16,
};

// Here the values are bits and can be combined: DOCUMENT | SERVICE_WORKER is 0x1 | 0x4 = 0x5. This
// header defines no operators for the flag enums, so | gives a plain unsigned integer that must be
// cast back to the enum before it is passed on.
enum COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS : std::uint32_t {
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_NONE = 0x0,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT = 0x1,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SHARED_WORKER = 0x2,
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SERVICE_WORKER = 0x4,
  // Sets every bit, also those without a name here. The three named kinds together make 0x7, which
  // is not equal to ALL, so test single bits instead of comparing with it.
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL = 0xFFFFFFFF,
};

enum COREWEBVIEW2_MOVE_FOCUS_REASON : std::int32_t {
  COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0,
  COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT = 1,
  COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS = 2,
};

enum COREWEBVIEW2_SCROLLBAR_STYLE : std::int32_t {
  COREWEBVIEW2_SCROLLBAR_STYLE_DEFAULT = 0,
  COREWEBVIEW2_SCROLLBAR_STYLE_FLUENT_OVERLAY = 1,
};

// Gives the order in which installed channels are tried, while COREWEBVIEW2_RELEASE_CHANNELS gives
// the set that may be tried. This one is a single choice; the other is a mask.
enum COREWEBVIEW2_CHANNEL_SEARCH_KIND : std::int32_t {
  COREWEBVIEW2_CHANNEL_SEARCH_KIND_MOST_STABLE = 0,
  COREWEBVIEW2_CHANNEL_SEARCH_KIND_LEAST_STABLE = 1,
};

// One bit for each channel: STABLE | BETA is 0x3. There is no ALL here; the four named channels
// together are 0xF.
enum COREWEBVIEW2_RELEASE_CHANNELS : std::uint32_t {
  COREWEBVIEW2_RELEASE_CHANNELS_NONE = 0x0,
  COREWEBVIEW2_RELEASE_CHANNELS_STABLE = 0x1,
  COREWEBVIEW2_RELEASE_CHANNELS_BETA = 0x2,
  COREWEBVIEW2_RELEASE_CHANNELS_DEV = 0x4,
  COREWEBVIEW2_RELEASE_CHANNELS_CANARY = 0x8,
};

// Has the same two values as COREWEBVIEW2_FAVICON_IMAGE_FORMAT but is a separate type, and C++
// converts neither into the other without a cast. Use the one that the called method's signature
// names.
enum COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT : std::int32_t {
  COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_PNG = 0,
  COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT_JPEG = 1,
};

enum COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND : std::int32_t {
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND = 0,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_CHECK_BOX = 1,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_RADIO = 2,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR = 3,
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SUBMENU = 4,
};

// The value is made of two parts: bottom adds 2 and right adds 1, so BOTTOM_RIGHT is 2 + 1 = 3 and
// TOP_RIGHT is 0 + 1 = 1.
enum COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT : std::int32_t {
  COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT_TOP_LEFT = 0,
  COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT_TOP_RIGHT = 1,
  COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT_BOTTOM_LEFT = 2,
  COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT_BOTTOM_RIGHT = 3,
};

enum COREWEBVIEW2_FAVICON_IMAGE_FORMAT : std::int32_t {
  COREWEBVIEW2_FAVICON_IMAGE_FORMAT_PNG = 0,
  COREWEBVIEW2_FAVICON_IMAGE_FORMAT_JPEG = 1,
};

// The numbers are not a scale of permission: DENY_CORS (2) lies above ALLOW (1) and is still a
// kind of denial. Compare for equality; a test for non-zero or for "at least ALLOW" would take
// DENY_CORS for permission.
enum COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND : std::int32_t {
  COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND_DENY = 0,
  COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND_ALLOW = 1,
  COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND_DENY_CORS = 2,
};

enum COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL : std::int32_t {
  COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_NORMAL = 0,
  COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW = 1,
};

// A mask of toolbar buttons, which the runtime's settings take as the buttons to hide, so NONE
// hides nothing. SAVE and SAVE_AS are separate bits that are not next to each other: hiding both
// takes 0x1 | 0x4 = 0x5. There is no ALL; the thirteen named bits together are 0x1FFF.
enum COREWEBVIEW2_PDF_TOOLBAR_ITEMS : std::uint32_t {
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_NONE = 0x0,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_SAVE = 0x1,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_PRINT = 0x2,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_SAVE_AS = 0x4,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_ZOOM_IN = 0x8,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_ZOOM_OUT = 0x10,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_ROTATE = 0x20,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_FIT_PAGE = 0x40,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_PAGE_LAYOUT = 0x80,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_BOOKMARKS = 0x100,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_PAGE_SELECTOR = 0x200,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_SEARCH = 0x400,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_FULL_SCREEN = 0x800,
  COREWEBVIEW2_PDF_TOOLBAR_ITEMS_MORE_SETTINGS = 0x1000,
};

enum COREWEBVIEW2_PRINT_DIALOG_KIND : std::int32_t {
  COREWEBVIEW2_PRINT_DIALOG_KIND_BROWSER = 0,
  COREWEBVIEW2_PRINT_DIALOG_KIND_SYSTEM = 1,
};

// READ_ONLY is 0, so a zero-initialised value gives the page the lesser access.
enum COREWEBVIEW2_SHARED_BUFFER_ACCESS : std::int32_t {
  COREWEBVIEW2_SHARED_BUFFER_ACCESS_READ_ONLY = 0,
  COREWEBVIEW2_SHARED_BUFFER_ACCESS_READ_WRITE = 1,
};

// Why a navigation failed (NavigationCompleted) and which of the runtime's processes ended
// (ProcessFailed).
enum COREWEBVIEW2_WEB_ERROR_STATUS : std::int32_t {
  // Zero means an unknown error, not success. NavigationCompleted reports success separately, so
  // this status explains a failure only once that flag says there was one.
  COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN = 0,
  // The values 1 to 5 all concern certificates and stand together; the two authentication
  // failures, for a server and for a proxy, are 17 and 18 at the end.
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2,
  COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5,
  COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE = 6,
  COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT = 7,
  COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE = 8,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED = 9,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET = 10,
  COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED = 11,
  COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT = 12,
  COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13,
  COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
  COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED = 15,
  COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR = 16,
  COREWEBVIEW2_WEB_ERROR_STATUS_VALID_AUTHENTICATION_CREDENTIALS_REQUIRED = 17,
  COREWEBVIEW2_WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED = 18,
};

enum COREWEBVIEW2_PROCESS_FAILED_KIND : std::int32_t {
  // Zero is a real failure here, and the widest one: the web views served by that browser process
  // are lost with it and have to be created anew. Don't use 0 as a "nothing failed" value.
  COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
  COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
  // The one kind that reports no exit: the render process still exists but does not respond.
  COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
  // Concerns the process of a frame inside the page, unlike RENDER_PROCESS_EXITED, which takes the
  // main frame's document with it.
  COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED = 3,
  COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED = 4,
  COREWEBVIEW2_PROCESS_FAILED_KIND_SANDBOX_HELPER_PROCESS_EXITED = 5,
  COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED = 6,
  COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_PLUGIN_PROCESS_EXITED = 7,
  COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_BROKER_PROCESS_EXITED = 8,
  COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED = 9,
};

// Alpha first; passed by value to put_DefaultBackgroundColor.
struct COREWEBVIEW2_COLOR {
  // The member order is the memory layout, so aggregate initialisation starts with alpha: opaque
  // red is {255, 255, 0, 0}. A COLORREF can't be copied over it byte by byte, because its bytes in
  // memory are red, green, blue and then zero.
  BYTE A;
  BYTE R;
  BYTE G;
  BYTE B;
};

// These sizes are part of the binary interface: the colour and the token cross it by value. A
// compiler or header that laid them out differently would pass wrong arguments without any
// diagnostic, so the build stops here instead.
static_assert(sizeof(COREWEBVIEW2_COLOR) == 4);
static_assert(sizeof(EventRegistrationToken) == 8);
// BOOL is a 32-bit integer, not C++ bool. A getter that takes a BOOL* writes four bytes, so it
// must be given a BOOL variable; a one-byte bool would have its neighbours overwritten.
static_assert(sizeof(BOOL) == 4);

// Every interface named in a signature; the ones the program calls or implements are
// declared in full in the *_interfaces.h headers.
struct ICoreWebView2;
// A declared name is enough for a pointer in a signature, since the pointer's size doesn't depend
// on the interface. Calling a method, using __uuidof, converting to a base interface or
// instantiating ComHandler needs the full declaration.
struct ICoreWebView2AcceleratorKeyPressedEventHandler;
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;
struct ICoreWebView2BasicAuthenticationRequestedEventHandler;
struct ICoreWebView2BrowserProcessExitedEventHandler;
struct ICoreWebView2CallDevToolsProtocolMethodCompletedHandler;
struct ICoreWebView2CapturePreviewCompletedHandler;
struct ICoreWebView2ClearServerCertificateErrorActionsCompletedHandler;
struct ICoreWebView2ClientCertificateRequestedEventHandler;
struct ICoreWebView2ContainsFullScreenElementChangedEventHandler;
struct ICoreWebView2ContentLoadingEventArgs;
struct ICoreWebView2ContentLoadingEventHandler;
struct ICoreWebView2ContextMenuItem;
struct ICoreWebView2ContextMenuRequestedEventHandler;
struct ICoreWebView2Controller;
struct ICoreWebView2Controller2;
struct ICoreWebView2ControllerOptions;
struct ICoreWebView2ControllerOptions2;
struct ICoreWebView2ControllerOptions3;
struct ICoreWebView2CookieManager;
struct ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler;
// The alphabetical order hides the call order: the environment's handler comes first and delivers
// the environment, which is then asked for a controller; this handler delivers that controller,
// and the ICoreWebView2 is obtained from it.
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
struct ICoreWebView2DOMContentLoadedEventHandler;
// Keeps an event open after its handler has returned, for an answer that comes later. The event
// stays unfinished until the deferral is completed.
struct ICoreWebView2Deferral;
struct ICoreWebView2DevToolsProtocolEventReceiver;
struct ICoreWebView2DocumentTitleChangedEventHandler;
struct ICoreWebView2DownloadStartingEventHandler;
struct ICoreWebView2Environment;
struct ICoreWebView2Environment10;
struct ICoreWebView2Environment2;
struct ICoreWebView2Environment3;
struct ICoreWebView2Environment4;
struct ICoreWebView2Environment5;
struct ICoreWebView2Environment6;
struct ICoreWebView2Environment7;
struct ICoreWebView2Environment8;
struct ICoreWebView2Environment9;
// Here the roles are reversed: the program supplies the object and the runtime reads the options
// from it.
struct ICoreWebView2EnvironmentOptions;
struct ICoreWebView2EnvironmentOptions6;
struct ICoreWebView2EnvironmentOptions8;
struct ICoreWebView2ExecuteScriptCompletedHandler;
struct ICoreWebView2ExecuteScriptResult;
struct ICoreWebView2ExecuteScriptWithResultCompletedHandler;
struct ICoreWebView2FaviconChangedEventHandler;
struct ICoreWebView2FocusChangedEventHandler;
struct ICoreWebView2FrameCreatedEventHandler;
struct ICoreWebView2GetFaviconCompletedHandler;
struct ICoreWebView2HistoryChangedEventHandler;
struct ICoreWebView2HttpHeadersCollectionIterator;
struct ICoreWebView2HttpRequestHeaders;
struct ICoreWebView2HttpResponseHeaders;
struct ICoreWebView2IsDefaultDownloadDialogOpenChangedEventHandler;
struct ICoreWebView2IsDocumentPlayingAudioChangedEventHandler;
struct ICoreWebView2IsMutedChangedEventHandler;
struct ICoreWebView2LaunchingExternalUriSchemeEventHandler;
struct ICoreWebView2MoveFocusRequestedEventArgs;
struct ICoreWebView2MoveFocusRequestedEventHandler;
struct ICoreWebView2NavigationCompletedEventArgs;
struct ICoreWebView2NavigationCompletedEventHandler;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2NavigationStartingEventHandler;
struct ICoreWebView2NewBrowserVersionAvailableEventHandler;
struct ICoreWebView2NewWindowRequestedEventArgs;
struct ICoreWebView2NewWindowRequestedEventHandler;
struct ICoreWebView2PermissionRequestedEventHandler;
struct ICoreWebView2PointerInfo;
struct ICoreWebView2PrintCompletedHandler;
struct ICoreWebView2PrintSettings;
struct ICoreWebView2PrintToPdfCompletedHandler;
struct ICoreWebView2PrintToPdfStreamCompletedHandler;
struct ICoreWebView2ProcessFailedEventArgs;
struct ICoreWebView2ProcessFailedEventHandler;
struct ICoreWebView2ProcessInfoCollection;
struct ICoreWebView2ProcessInfosChangedEventHandler;
struct ICoreWebView2Profile;
struct ICoreWebView2ScriptDialogOpeningEventHandler;
struct ICoreWebView2ScriptException;
struct ICoreWebView2ServerCertificateErrorDetectedEventHandler;
struct ICoreWebView2Settings;
// A numbered interface extends the one before it and is reached through QueryInterface. An older
// runtime answers E_NOINTERFACE for a number it doesn't know, so the result must be checked before
// use.
struct ICoreWebView2Settings2;
struct ICoreWebView2Settings3;
struct ICoreWebView2Settings4;
struct ICoreWebView2Settings5;
struct ICoreWebView2Settings6;
struct ICoreWebView2Settings7;
struct ICoreWebView2Settings8;
struct ICoreWebView2Settings9;
struct ICoreWebView2SharedBuffer;
struct ICoreWebView2SourceChangedEventHandler;
struct ICoreWebView2StatusBarTextChangedEventHandler;
struct ICoreWebView2TrySuspendCompletedHandler;
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2WebMessageReceivedEventHandler;
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2WebResourceRequestedEventArgs;
struct ICoreWebView2WebResourceRequestedEventArgs2;
struct ICoreWebView2WebResourceRequestedEventHandler;
struct ICoreWebView2WebResourceResponse;
struct ICoreWebView2WebResourceResponseReceivedEventHandler;
struct ICoreWebView2WindowCloseRequestedEventHandler;
struct ICoreWebView2WindowFeatures;
struct ICoreWebView2ZoomFactorChangedEventHandler;
// The names are sorted as text, not by number: _10 to _19 come before _2, and _20 to _22 before
// _3. Environment10 precedes Environment2 for the same reason.
struct ICoreWebView2_10;
struct ICoreWebView2_11;
struct ICoreWebView2_12;
struct ICoreWebView2_13;
struct ICoreWebView2_14;
struct ICoreWebView2_15;
struct ICoreWebView2_16;
struct ICoreWebView2_17;
struct ICoreWebView2_18;
struct ICoreWebView2_19;
struct ICoreWebView2_2;
struct ICoreWebView2_20;
struct ICoreWebView2_21;
struct ICoreWebView2_22;
struct ICoreWebView2_3;
struct ICoreWebView2_4;
struct ICoreWebView2_5;
struct ICoreWebView2_6;
struct ICoreWebView2_7;
struct ICoreWebView2_8;
struct ICoreWebView2_9;
