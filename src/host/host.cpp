/*
 * Runs the application's windows and web views on top of a platform, a web-view runtime and an
 * optional page bridge. run() starts the platform's loop and creates the configured windows in
 * order; the first failure ends the run. Notifications arrive through listener objects, which
 * route window ones by label to a table of records, and events go out through the bridge. The
 * records belong to the main thread, so bridge work from other threads is deferred there. A
 * callback can close a window while a method still runs, hence the repeated lookups and the
 * deferred release of closed windows.
 */
#include "host/host.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/local_schemes.h"
#include "base/startup_trace.h"
#include "host/placement.h"
#include "host/start_address.h"
#include "host/webview_environment.h"

namespace quillmere {

namespace {

constexpr std::string_view kNoPageBridge = "no page bridge serves this scheme";

// With neither side given there is no limit. With one side given the other becomes 0, so a width
// of 400 alone gives {400, 0}.
std::optional<LogicalSize> size_limit(std::optional<double> width, std::optional<double> height) {
  if (!width && !height) return std::nullopt;
  return LogicalSize{width.value_or(0), height.value_or(0)};
}

}  // namespace

// One web view and what it reports to. Members are destroyed in reverse order, so the view goes
// before the listener it was given by reference; keep that order. The alive flag is shared because
// evaluators can outlive the record.
struct Host::WebviewRecord {
  WebviewIdentity identity;
  ProfileKey profile;
  std::unique_ptr<WebviewEvents> listener;
  std::unique_ptr<Webview> view;
  // Read by evaluators on other threads; cleared on the main thread when the record goes.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

  // Covers records that go without window_destroyed, such as after a failed creation or when a
  // page closes its own web view.
  ~WebviewRecord() { alive->store(false); }
};

// Held by shared pointer, so create_window can go on using a record whose window has left the
// table. Destruction runs from the bottom up: the web views, then the native window, then the
// listener that window reports to.
struct Host::WindowRecord {
  WindowDefinition definition;
  ColourScheme theme = ColourScheme::kLight;
  bool follows_system_theme = true;
  bool focused = false;
  std::unique_ptr<WindowEvents> listener;
  std::unique_ptr<NativeWindow> native;
  std::vector<std::unique_ptr<WebviewRecord>> webviews;

  std::vector<std::string> webview_labels() const {
    std::vector<std::string> labels;
    for (const auto& webview : webviews) labels.push_back(webview->identity.webview_label);
    return labels;
  }
};

// The bridge may answer on any thread; the backend's responder is only ever called, and
// released, on the main thread.
class Host::MainThreadResponder : public WebviewResponder {
 public:
  MainThreadResponder(Host& host, std::shared_ptr<WebviewResponder> backend)
      : host_(host), backend_(std::move(backend)) {}
  // A request can be dropped without an answer. Off the main thread the backend reference is then
  // moved into an empty task, so that its release happens on the main thread.
  ~MainThreadResponder() override {
    if (backend_ != nullptr && !host_.on_main_thread()) {
      host_.platform_.defer([backend = std::move(backend_)] {});
    }
  }

  void respond(HttpResponse response) override {
    // Taking the pointer out marks the request as answered: a second call finds null and returns,
    // and the destructor has nothing left to release.
    std::shared_ptr<WebviewResponder> backend = std::move(backend_);
    if (backend == nullptr) return;  // answered already
    if (host_.on_main_thread()) {
      backend->respond(std::move(response));
      return;
    }
    // The task owns both the responder and the response, so this wrapper may be gone by the time
    // it runs.
    host_.platform_.defer([backend = std::move(backend), response = std::move(response)]() mutable {
      backend->respond(std::move(response));
    });
  }

 private:
  Host& host_;
  std::shared_ptr<WebviewResponder> backend_;
};

// Native window notifications, routed by label so that a late one after the window has
// left the table does nothing.
class Host::WindowEvents : public NativeWindowListener {
 public:
  WindowEvents(Host& host, std::string label) : host_(host), label_(std::move(label)) {}

  void on_close_requested() override {
    if (WindowRecord* window = host_.find_window(label_)) host_.window_close_requested(*window);
  }
  // The label is passed by reference from this listener, which the window's record owns;
  // window_destroyed keeps that record alive until after it returns.
  void on_destroyed() override { host_.window_destroyed(label_); }
  void on_resized(std::uint32_t width, std::uint32_t height, bool minimized) override {
    if (WindowRecord* window = host_.find_window(label_)) {
      host_.window_resized(*window, width, height, minimized);
    }
  }
  void on_moved(std::int32_t x, std::int32_t y) override {
    if (WindowRecord* window = host_.find_window(label_)) host_.window_moved(*window, x, y);
  }
  void on_activation_changed(bool active) override {
    if (WindowRecord* window = host_.find_window(label_)) {
      host_.window_activation_changed(*window, active);
    }
  }
  void on_focus_received() override {
    if (WindowRecord* window = host_.find_window(label_)) host_.window_focus_received(*window);
  }
  void on_scale_changed(double scale_factor, std::uint32_t width, std::uint32_t height) override {
    // The lookup just filters out late notifications; the record holds nothing that depends on the
    // scale.
    if (host_.find_window(label_)) {
      host_.emit(kScaleChangeEvent, scale_change_payload(scale_factor, width, height),
                 window_recipients());
    }
  }
  void on_system_theme_changed(ColourScheme system_theme) override {
    if (WindowRecord* window = host_.find_window(label_)) {
      host_.system_theme_changed(*window, system_theme);
    }
  }

 private:
  EventRecipients window_recipients() const { return {EventRecipients::Kind::kWindow, label_}; }

  Host& host_;
  std::string label_;
};

class Host::WebviewEvents : public WebviewListener {
 public:
  WebviewEvents(Host& host, WebviewIdentity identity)
      : host_(host), identity_(std::move(identity)) {}

  void on_scheme_request(HttpRequest request,
                         std::shared_ptr<WebviewResponder> responder) override {
    // Without a bridge the request is answered at once with status 500, so the page does not wait
    // for a reply that would not come.
    if (host_.context_.bridge == nullptr) {
      responder->respond(plain_text_response(500, kNoPageBridge));
      return;
    }
    host_.context_.bridge->handle_scheme_request(
        identity_, std::move(request),
        std::make_shared<MainThreadResponder>(host_, std::move(responder)));
  }
  void on_web_message(std::string text, std::string page_address) override {
    if (host_.context_.bridge != nullptr) {
      host_.context_.bridge->handle_web_message(identity_, std::move(text),
                                                std::move(page_address));
    }
  }
  void on_close_requested() override {
    host_.webview_close_requested(identity_.window_label, identity_.webview_label);
  }
  // Nothing is opened for a new-window request: no window, no external browser.
  void on_new_window_requested(std::string) override {}
  void on_drag(const DragEvent& event) override {
    if (WindowRecord* window = host_.find_window(identity_.window_label)) {
      host_.webview_drag(*window, event);
    }
  }

 private:
  Host& host_;
  WebviewIdentity identity_;
};

// The constructing thread is recorded as the main thread, so build the host on the thread that
// will call run().
Host::Host(HostContext& context, Platform& platform, WebviewRuntime& runtime)
    : context_(context),
      platform_(platform),
      runtime_(runtime),
      main_thread_(std::this_thread::get_id()) {
  // A lookup supplied by the caller is kept; otherwise the default is written into the caller's
  // context, which the host holds by reference.
  if (!context_.getenv) context_.getenv = get_environment_variable;
}

void Host::report_fatal(HostContext& context, std::string_view message) {
  if (context.report_fatal) {
    context.report_fatal(message);
  } else {
    // The message need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}

Host::~Host() = default;

// Windows are created from the platform's start callback, because creation itself pumps the loop
// and defers work to it. Definitions with create unset are skipped.
int Host::run() {
  const int exit_code = platform_.run([this] {
    trace_startup_step("event loop ready");
    for (const WindowDefinition& definition : context_.windows) {
      if (!definition.create) continue;
      if (platform_.stopping()) return;  // a window closed during creation ended the run
      if (auto created = create_window(definition); !created) {
        end_with_failure(std::string(kFailedToSetupApp) + created.error().message);
        return;
      }
    }
  });
  // A recorded failure wins over the loop's own code, which may be the normal one if the last
  // window closed as well.
  return failed_ ? kExitCodeFailure : exit_code;
}

// The first failure is reported and stops the loop; later calls return at once, so the user sees
// one message.
void Host::end_with_failure(std::string_view message) {
  if (failed_) return;
  failed_ = true;
  report_fatal(context_, message);
  platform_.quit(kExitCodeFailure);
}

// Null means that no window has this label now. The pointer must not be kept across calls that can
// run scripts or pump the loop, since these may close the window.
Host::WindowRecord* Host::find_window(std::string_view label) {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

bool Host::has_window(std::string_view label) const { return windows_.contains(label); }

void Host::emit(std::string_view event, const nlohmann::json& payload,
                const EventRecipients& recipients) {
  if (context_.bridge != nullptr) context_.bridge->emit(event, payload, recipients);
}

// Works in a fixed order: profile folder, placement, native window, table entry, theme and
// showing, first paint, web view. An error before the table entry leaves no window behind. An
// error from create_webview leaves the window in the table, and run() then ends the run.
Result<void> Host::create_window(const WindowDefinition& definition) {
  const std::string label = definition.label;
  if (windows_.contains(label)) {
    return fail("a window with label `" + label + "` already exists");
  }

  // The profile folder exists before the window does, even when the runtime is missing.
  const std::optional<FilePath> profile = resolve_profile_folder(
      definition,
      definition.data_directory ? Result<FilePath>(FilePath()) : platform_.local_data_folder(),
      context_.identifier);
  // Having no profile folder is not an error: creation goes on and the empty value is passed to
  // the web view.
  if (profile) {
    if (auto created = create_profile_folder(*profile); !created) return created;
  }

  // The first pass, with an empty monitor and no frame, gives a position to find the monitor by.
  // If the placement depends on the monitor, a second pass uses its real area and the frame size
  // at its scale factor.
  Placement placement = place_window(definition, MonitorArea{}, LogicalSize{});
  if (needs_monitor(definition)) {
    const MonitorArea monitor = platform_.monitor_at(placement.position);
    placement = place_window(definition, monitor, platform_.frame_size(monitor.scale_factor));
  }

  auto record = std::make_shared<WindowRecord>();
  record->definition = definition;
  record->listener = std::make_unique<WindowEvents>(*this, label);
  std::optional<Colour> background = definition.background_color;
  if (background) background->alpha = 255;  // the window's own paint is always solid
  const NativeWindowOptions options{record->definition,
                                    placement.inner_size,
                                    placement.position,
                                    size_limit(definition.min_width, definition.min_height),
                                    size_limit(definition.max_width, definition.max_height),
                                    background,
                                    dark_title_bar(context_.traits.os_version)};
  // The listener can be called from here on, but the window enters the table below, so
  // notifications sent during creation find no record and do nothing.
  auto native = platform_.create_window(options, *record->listener);
  if (!native) return fail(native.error());
  record->native = std::move(*native);
  windows_.emplace(label, record);
  trace_startup_step("window created");

  if (context_.icon) record->native->set_icon(*context_.icon);
  // A theme in the definition pins the window. Without one it takes the desktop's theme now and
  // follows later changes in system_theme_changed.
  record->follows_system_theme = !definition.theme.has_value();
  record->theme = !definition.theme                   ? platform_.system_theme()
                  : *definition.theme == Theme::kDark ? ColourScheme::kDark
                                                      : ColourScheme::kLight;
  record->native->set_theme(record->theme);
  if (definition.visible) record->native->show(definition.focus);
  trace_startup_step("window shown");
  emit(kWindowCreatedEvent, label_payload(label), {});

  // Making the web view holds the loop for a while; the window is drawn first. A window that
  // went, or a stop, meanwhile leaves nothing to do: the same as during the web view's making.
  if (!let_window_paint(record)) return {};
  return create_webview(record, profile);
}

// Pumps the loop until the window has painted or gone. False tells create_window to stop without
// an error: the window left the table, or pumping ended before the condition held.
bool Host::let_window_paint(const std::shared_ptr<WindowRecord>& window) {
  if (!window->native->awaiting_first_paint()) return true;
  const std::string& label = window->definition.label;
  // Records are compared, not just labels, because another window may have taken the label while
  // the loop ran.
  const auto gone = [&] { return find_window(label) != window.get(); };
  const bool painted =
      platform_.pump_until([&] { return gone() || !window->native->awaiting_first_paint(); });
  if (!painted || gone()) return false;
  trace_startup_step("window painted");
  return true;
}

// Makes the window's web view and adds it to the record once it is ready. A missing runtime,
// rejected browser arguments or a failed creation return an error. A window that closed meanwhile
// returns success, as there is nothing left to fill.
Result<void> Host::create_webview(const std::shared_ptr<WindowRecord>& window,
                                  const ProfileKey& profile) {
  const WindowDefinition& definition = window->definition;
  // Asked once, when the first web view is due: loading a runtime takes a while, and the
  // window is drawn by then.
  if (!runtime_available_) {
    // The answer is kept whether true or false, so later windows do not ask the runtime again.
    runtime_available_ = !context_.simulate_missing_runtime && runtime_.available();
  }
  if (!*runtime_available_) {
    platform_.show_missing_runtime_dialog(kMissingRuntimeDialog);
    return fail(std::string(kRuntimeErrorPrefix) + std::string(kRuntimeMissing));
  }

  // Read and compared as the runtime's other hosts do; nothing here depends on it.
  [[maybe_unused]] const bool automation =
      automation_requested(context_.getenv(kAutomationVariable));

  // The main window's one web view carries the window's label.
  WebviewIdentity identity{definition.label, definition.label,
                           start_address(definition, context_.traits), definition.use_https_scheme,
                           std::string(context_.traits.bridge_os_name)};
  auto arguments = browser_arguments(definition);
  if (!arguments) return fail(arguments.error());

  WebviewCreateOptions options;
  options.window_label = identity.window_label;
  options.webview_label = identity.webview_label;
  options.profile_folder = profile;
  options.browser_arguments = std::move(*arguments);
  options.browser_extensions = definition.browser_extensions_enabled;
  options.language = platform_.user_language();
  options.scroll_bar_style = definition.scroll_bar_style;
  options.private_mode = definition.incognito;
  options.background = webview_background(definition, context_.traits.os_version);
  options.colour_scheme = window->theme;
  options.settings = webview_settings(definition);
  // Scripts are collected before the view exists, and webview_created follows once it is stored,
  // so scripts_for has no evaluator to work with yet.
  if (context_.bridge != nullptr) options.scripts = context_.bridge->scripts_for(identity);
  options.schemes = {std::string(kLocalScheme), std::string(kIpcScheme)};
  options.use_https_scheme = definition.use_https_scheme;
  options.start_address = identity.start_address;
  options.visible = definition.visible;
  options.focus = definition.focus;
  options.drag_drop = definition.drag_drop_enabled;

  // Kept out of window->webviews until the view is ready. Handlers that run during creation
  // therefore skip it, and what they changed is caught up afterwards.
  auto record = std::make_unique<WebviewRecord>();
  record->identity = identity;
  record->profile = profile;
  record->listener = std::make_unique<WebviewEvents>(*this, identity);
  // Entered before creation, so the profile counts as in use while the runtime dispatches
  // messages. A way out below that does not store the record must call leave_profile_context,
  // because window_destroyed cannot see this web view yet.
  profile_contexts_[profile].insert(identity.webview_label);
  auto view = runtime_.create(*window->native, options, *record->listener, platform_);
  trace_startup_step("web view created");

  // Creating may have dispatched messages: the window may have been closed, its label even
  // taken by another window, and the loop may be stopping. What was made for a window that
  // is gone is dropped; a stop is not a failure of this window.
  const bool window_gone = find_window(identity.window_label) != window.get();
  if (window_gone || (!view && platform_.stopping())) {
    if (view) (*view)->close();
    leave_profile_context(profile, identity.webview_label);
    return {};
  }
  if (!view) {
    leave_profile_context(profile, identity.webview_label);
    return fail(std::string(kRuntimeErrorPrefix) + std::string(kFailedToCreateWebview) +
                view.error().message);
  }
  record->view = std::move(*view);
  // The bounds are read now, not before creation, because a resize in between did not reach this
  // view.
  record->view->set_bounds(window->native->client_bounds());
  // A theme change while the web view was made reached the window only.
  if (window->theme != options.colour_scheme) record->view->set_colour_scheme(window->theme);
  // The reference stays good after the move: the list takes over the pointer, and the record stays
  // where it is on the heap.
  WebviewRecord& created = *record;
  window->webviews.push_back(std::move(record));

  if (context_.bridge != nullptr)
    context_.bridge->webview_created(identity, evaluator_for(created));
  emit(kWebviewCreatedEvent, label_payload(identity.webview_label), {});
  return {};
}

// Gives the bridge a function it can call from other threads. On the main thread the result says
// whether a view was found; elsewhere true just means that the script was queued, and evaluate()
// drops it if the view goes first. It captures the label and the shared flag, not the record,
// which may be freed before the call.
ScriptEvaluator Host::evaluator_for(const WebviewRecord& webview) {
  return [this, label = webview.identity.webview_label,
          alive = webview.alive](const std::string& script) {
    if (on_main_thread()) return evaluate(label, script);
    if (!alive->load()) return false;
    platform_.defer([this, label, script] { evaluate(label, script); });
    return true;
  };
}

// Searches by web-view label across the windows. False means no view has that label, as after it
// closed; the script is then dropped.
bool Host::evaluate(std::string_view webview_label, const std::string& script) {
  for (auto& [label, window] : windows_) {
    for (auto& webview : window->webviews) {
      if (webview->identity.webview_label == webview_label && webview->view) {
        webview->view->evaluate_script(script);
        return true;
      }
    }
  }
  return false;
}

std::vector<std::string> Host::webview_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, window] : windows_) {
    for (const auto& webview : window->webviews) labels.push_back(webview->identity.webview_label);
  }
  return labels;
}

void Host::window_close_requested(WindowRecord& window) {
  // A copy, because the event below can close the window and so take away the record that holds
  // the label.
  const std::string label = window.definition.label;
  // Asked before the event goes out, so what its handlers change does not alter this request. The
  // event is sent even when the close is held back, and pages can react to it.
  const bool held_back = context_.bridge != nullptr && context_.bridge->close_held_back(label);
  emit(kCloseRequestedEvent, nullptr, {EventRecipients::Kind::kWindow, label});
  if (held_back) return;
  // The event may have run page scripts that closed the window already.
  WindowRecord* still_open = find_window(label);
  if (still_open == nullptr) return;
  // Web views close before the window that contains them. The record stays in the table here;
  // window_destroyed removes it when the native window reports its end.
  for (auto& webview : still_open->webviews) {
    if (webview->view) webview->view->close();
  }
  still_open->native->destroy();
}

// Clears up after a window has gone, whoever closed it. The destroyed event is sent while the
// window is still in the table; the record then comes out before the bridge hears of its closed
// web views. A repeated notification finds no entry and returns.
void Host::window_destroyed(const std::string& label) {
  auto found = windows_.find(label);
  if (found == windows_.end()) return;
  emit(kDestroyedEvent, nullptr, {EventRecipients::Kind::kWindow, label});
  std::shared_ptr<WindowRecord> record = std::move(found->second);
  windows_.erase(found);
  for (auto& webview : record->webviews) {
    // Cleared here and not left to the destructor, since the record's release is deferred and
    // other threads should stop queueing scripts now.
    webview->alive->store(false);
    leave_profile_context(webview->profile, webview->identity.webview_label);
    if (context_.bridge != nullptr)
      context_.bridge->webview_closed(webview->identity.webview_label);
  }
  // The record may be on the stack of the notification that brought us here.
  platform_.defer([record] {});
  // The last window ends the run. With two windows open, closing one leaves an entry and the loop
  // goes on; closing the second empties the table and quits.
  if (windows_.empty()) platform_.quit(kExitCodeNormal);
}

// A minimisation is no size change: the web view keeps its bounds and pages hear nothing.
void Host::window_resized(WindowRecord& window, std::uint32_t width, std::uint32_t height,
                          bool minimized) {
  if (minimized) return;
  for (auto& webview : window.webviews) {
    // The web view fills the client area from its top left corner: 800 by 600 gives {0, 0, 800,
    // 600}.
    if (webview->view) webview->view->set_bounds({0, 0, width, height});
  }
  emit(kResizeEvent, size_payload(width, height),
       {EventRecipients::Kind::kWindow, window.definition.label});
}

void Host::window_moved(WindowRecord& window, std::int32_t x, std::int32_t y) {
  for (auto& webview : window.webviews) {
    // A view's bounds are relative to the window and do not change with a move, so it is just told
    // that its parent moved.
    if (webview->view) webview->view->notify_parent_moved();
  }
  emit(kMoveEvent, position_payload(x, y),
       {EventRecipients::Kind::kWindow, window.definition.label});
}

// Focus, as pages see it, is the window's activation: whether the keyboard focus sits on
// the window itself or inside one of its web views makes no difference.
void Host::window_activation_changed(WindowRecord& window, bool active) {
  // Repeats send nothing. The state starts as unfocused, so a window first reported inactive emits
  // no blur event.
  if (window.focused == active) return;
  window.focused = active;
  emit(active ? kFocusEvent : kBlurEvent, nullptr,
       {EventRecipients::Kind::kWindow, window.definition.label});
}

// The keyboard focus belongs in the page: what the window receives goes on to its web views.
void Host::window_focus_received(WindowRecord& window) {
  for (auto& webview : window.webviews) {
    if (webview->view) webview->view->focus();
  }
}

void Host::system_theme_changed(WindowRecord& window, ColourScheme system_theme) {
  // A pinned theme ignores the desktop, and an unchanged one sends no event. The record is updated
  // even while its web view is being made, so create_webview can compare and catch up.
  if (!window.follows_system_theme || window.theme == system_theme) return;
  window.theme = system_theme;
  window.native->set_theme(system_theme);
  for (auto& webview : window.webviews) {
    if (webview->view) webview->view->set_colour_scheme(system_theme);
  }
  emit(kThemeChangedEvent, theme_payload(system_theme),
       {EventRecipients::Kind::kWindow, window.definition.label});
}

void Host::webview_close_requested(const std::string& window_label, const std::string& label) {
  // The request arrives inside the web view's own notification; it goes afterwards.
  platform_.defer([this, window_label, label] {
    // Labels are captured by value and looked up again, because the window or the web view may
    // have closed before this task runs; then there is nothing to do.
    WindowRecord* window = find_window(window_label);
    if (window == nullptr) return;
    auto found = std::ranges::find_if(window->webviews, [&](const auto& webview) {
      return webview->identity.webview_label == label;
    });
    if (found == window->webviews.end()) return;
    // Taken out of the list before close(), so a notification sent while it closes does not lead
    // back to this view. The window itself stays open without it.
    std::unique_ptr<WebviewRecord> record = std::move(*found);
    window->webviews.erase(found);
    if (record->view) record->view->close();
    leave_profile_context(record->profile, label);
    if (context_.bridge != nullptr) context_.bridge->webview_closed(label);
  });
}

// Drops the label from the profile's set, and the profile once its set is empty. If two web views
// share a profile, the first to leave keeps the entry and the second removes it. An unknown
// profile or label changes nothing.
void Host::leave_profile_context(const ProfileKey& profile, const std::string& label) {
  auto entry = profile_contexts_.find(profile);
  if (entry == profile_contexts_.end()) return;
  entry->second.erase(label);
  if (entry->second.empty()) profile_contexts_.erase(entry);
}

void Host::webview_drag(WindowRecord& window, const DragEvent& event) {
  // A drag whose paths do not pass the check is dropped whole, with no event. Otherwise the
  // recipients are worked out from the window's label and its current web views.
  if (!drag_paths_valid(event)) return;
  emit(drag_event_name(event.kind), drag_payload(event),
       drag_recipients(window.definition.label, window.webview_labels()));
}

}  // namespace quillmere
