#pragma once

// A web view in a container inside a window: the operations the host needs from a system
// web view runtime, and the events that flow back. WebView2 and WebKitGTK implement it.
//
// Threads: every call below is made on the main thread, and every WebviewListener
// notification is delivered on it, while the event loop (or a nested wait of
// Platform::pump_until) dispatches messages. The host posts work produced on other threads
// through Platform::defer, so a backend never sees another thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/colour.h"
#include "app/window_definition.h"
#include "base/error.h"
#include "base/file_path.h"
#include "base/http_message.h"
#include "bridge/page_script.h"
#include "host/colour_scheme.h"

namespace quillmere {

class NativeWindow;
class Platform;

// The settings applied to the runtime's settings object, in the order they are applied.
struct WebviewSettings {
  bool status_bar = false;
  bool default_context_menus = true;
  bool zoom_control = false;
  bool developer_tools = false;
  bool scripts = true;
  std::optional<std::string> user_agent;
  bool browser_accelerator_keys = true;
  bool general_autofill = true;
  bool pinch_zoom = false;
  bool swipe_navigation = false;
  bool non_client_region_support = true;
  friend bool operator==(const WebviewSettings&, const WebviewSettings&) = default;
};

// Where the page's traffic goes: "<scheme>://<host>:<port>", scheme "http" or "socks5".
struct ProxyServer {
  std::string scheme;
  std::string host;
  std::uint16_t port = 0;
  std::string address() const { return scheme + "://" + host + ":" + std::to_string(port); }
  friend bool operator==(const ProxyServer&, const ProxyServer&) = default;
};

// The browser arguments, as the text a Chromium-based runtime receives and as the values
// that text carries, for a runtime that takes them one by one. Definition-given arguments
// replace the text whole; they then carry neither autoplay nor a proxy.
struct BrowserArguments {
  std::string text;
  bool autoplay_without_gesture = false;
  std::optional<ProxyServer> proxy;
  friend bool operator==(const BrowserArguments&, const BrowserArguments&) = default;
};

// Everything a web view is created with; the host fills every member.
struct WebviewCreateOptions {
  std::string window_label;
  std::string webview_label;
  // The runtime's user data folder, as UTF-8 text (made wide only by the Windows backend); none:
  // the runtime's default location.
  std::optional<FilePath> profile_folder;
  BrowserArguments browser_arguments;
  bool browser_extensions = false;
  std::string language;  // locale name such as "en-US"; empty: the runtime's default
  ScrollBarStyle scroll_bar_style = ScrollBarStyle::kDefault;
  bool private_mode = false;
  std::optional<Colour> background;  // the default background; none: the runtime's own
  ColourScheme colour_scheme = ColourScheme::kLight;
  WebviewSettings settings;
  std::vector<PageScript> scripts;   // document-creation scripts, in registration order
  std::vector<std::string> schemes;  // served at "<scheme>://localhost/"
  // Where the served schemes appear to the page on Windows: "https://<scheme>.localhost/"
  // when set, "http://<scheme>.localhost/" otherwise. Requests still reach the listener in
  // the canonical form.
  bool use_https_scheme = false;
  std::string start_address;
  bool visible = true;
  bool focus = true;
  bool drag_drop = true;  // the host handles file drops; the page receives none
};

struct Bounds {
  int x = 0;
  int y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Answers one scheme request, at most once; an answer may come later. The host hands the
// bridge a responder of its own that may be answered (or dropped) on any thread, and calls
// the backend's responder on the main thread only. A responder dropped without answering
// leaves the page's request pending.
class WebviewResponder {
 public:
  virtual ~WebviewResponder() = default;
  virtual void respond(HttpResponse response) = 0;
};

struct DragEvent {
  enum class Kind { kEnter, kOver, kDrop, kLeave };
  Kind kind = Kind::kEnter;
  std::vector<std::string> paths;  // enter and drop; UTF-8
  double x = 0;                    // physical pixels, relative to the web view
  double y = 0;
};

// Events from one web view, delivered on the main thread. The listener outlives the web view
// it was given to, including a web view whose `create` is still running.
class WebviewListener {
 public:
  virtual ~WebviewListener() = default;
  // A request for a served scheme; `request.url` is canonical: "shell://localhost/...",
  // "ipc://localhost/...".
  virtual void on_scheme_request(HttpRequest request,
                                 std::shared_ptr<WebviewResponder> responder) = 0;
  // A text that the page posted, with the address of the posting page.
  virtual void on_web_message(std::string text, std::string page_address) = 0;
  // The page called window.close().
  virtual void on_close_requested() = 0;
  // window.open or a target "_blank" link; the runtime opens nothing either way.
  virtual void on_new_window_requested(std::string address) = 0;
  virtual void on_drag(const DragEvent& event) = 0;
};

// The web view's own keyboard focus is not reported: a window's focus, as pages see it, is
// its activation (NativeWindowListener::on_activation_changed), so focus moving between a
// window and its web views is no change. focus() is called when the window itself receives
// the keyboard focus (NativeWindowListener::on_focus_received).
class Webview {
 public:
  virtual ~Webview() = default;
  // Runs host-produced script in the page without waiting for its result.
  virtual void evaluate_script(const std::string& script) = 0;
  // The new client area of the window, in physical pixels; never sent for a minimisation.
  virtual void set_bounds(const Bounds& bounds) = 0;
  // The window moved (or is being moved); runtimes that place pop-ups themselves follow.
  virtual void notify_parent_moved() = 0;
  virtual void set_colour_scheme(ColourScheme scheme) = 0;
  virtual void focus() = 0;
  // Removes the web view and its container; the window stays. Also called for a web view
  // whose window was destroyed while `create` ran.
  virtual void close() = 0;
};

class WebviewRuntime {
 public:
  virtual ~WebviewRuntime() = default;
  // Whether the runtime is installed; asked once, just before the first web view is made
  // (after its window has been drawn), so a runtime may load itself here.
  virtual bool available() = 0;
  // Creates the container and the web view inside `window`. The error text describes the
  // backend's failure, e.g. "WebView2 error: ..." or "WebKitGTK error: ...".
  //
  // Re-entrancy: a runtime that creates asynchronously waits with `platform.pump_until`,
  // which dispatches messages. While it waits, anything may happen: a close request may
  // destroy `window` (the NativeWindow object itself stays valid until `create` returns,
  // but its native window is gone) and the loop may be asked to stop. When pump_until
  // returns false, `create` gives up with an error; the host looks the window up again
  // afterwards and drops what was made for a window that is gone.
  virtual Result<std::unique_ptr<Webview>> create(NativeWindow& window,
                                                  const WebviewCreateOptions& options,
                                                  WebviewListener& listener,
                                                  Platform& platform) = 0;
};

}  // namespace quillmere
