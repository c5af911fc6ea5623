#pragma once

// A web view in a container inside a window: the operations the host needs from a system
// web view runtime, and the events that flow back. WebView2 and WebKitGTK implement it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/http_message.h"

namespace quillmere {

class NativeWindow;

enum class ColourScheme { kLight, kDark };

enum class ScrollBars { kDefault, kFluentOverlay };

struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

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

// Everything a web view is created with; the host fills every member.
struct WebviewCreateOptions {
  std::string window_label;
  std::string webview_label;
  std::optional<std::string> profile_folder;  // none: the runtime's default location
  std::string browser_arguments;
  bool browser_extensions = false;
  std::string language;  // locale name such as "en-US"; empty: the runtime's default
  ScrollBars scroll_bar_style = ScrollBars::kDefault;
  bool private_mode = false;
  std::optional<Rgba> background;  // the default background; none: the runtime's own
  ColourScheme colour_scheme = ColourScheme::kLight;
  WebviewSettings settings;
  std::vector<std::string> scripts;  // document-creation scripts, in registration order
  std::vector<std::string> schemes;  // served at "<scheme>://localhost/"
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

// Answers one scheme request, at most once, from any thread; an answer may come later.
// A responder dropped without answering leaves the page's request pending.
class WebviewResponder {
 public:
  virtual ~WebviewResponder() = default;
  virtual void respond(HttpResponse response) = 0;
};

struct DragEvent {
  enum class Kind { kEnter, kOver, kDrop, kLeave };
  Kind kind = Kind::kEnter;
  std::vector<std::string> paths;  // enter and drop
  double x = 0;                    // physical pixels, relative to the web view
  double y = 0;
};

// Events from one web view, delivered on the main thread.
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
  virtual void on_focus_changed(bool focused) = 0;
};

class Webview {
 public:
  virtual ~Webview() = default;
  // Runs host-produced script in the page without waiting for its result.
  virtual void evaluate_script(const std::string& script) = 0;
  virtual void set_bounds(const Bounds& bounds) = 0;
  virtual void set_colour_scheme(ColourScheme scheme) = 0;
  virtual void focus() = 0;
  // Removes the web view and its container; the window stays.
  virtual void close() = 0;
};

class WebviewRuntime {
 public:
  virtual ~WebviewRuntime() = default;
  // Whether the runtime is installed; asked once when the host starts.
  virtual bool available() = 0;
  // Creates the container and the web view inside `window`. The error text describes the
  // backend's failure, e.g. "WebView2 error: ..." or "WebKitGTK error: ...".
  virtual Result<std::unique_ptr<Webview>> create(NativeWindow& window,
                                                  const WebviewCreateOptions& options,
                                                  WebviewListener& listener) = 0;
};

}  // namespace quillmere
