#include "bridge/host_events.h"

#include "base/json.h"
#include "bridge/event_name.h"
#include "bridge/js_text.h"

namespace quillmere {
namespace {

constexpr std::string_view kInvalidEventName =
    "only alphanumeric, '-', '/', ':', '_' permitted for event names: ";
constexpr std::string_view kEvaluationFailed = "failed to evaluate the listen script in web view ";

std::string single_quoted(std::string_view text) {
  std::string out(1, '\'');
  out += escape_single_quoted(text);
  out += '\'';
  return out;
}

bool admits_all(const EventTarget&) { return true; }

}  // namespace

std::string invalid_event_name_message(std::string_view name) {
  return std::string(kInvalidEventName) + std::string(name);
}

std::string listen_script(std::string_view event, std::string_view target_json,
                          std::uint32_t handler, std::uint32_t id) {
  const std::string table = "window[" + single_quoted(kListenersObjectName) + "]";
  // For the event "tick" this is the table expression followed by ['tick'], the object that maps
  // event ids to listeners.
  const std::string listeners = table + "[" + single_quoted(event) + "]";
  std::string script = "(function () {\n";
  // The tables are made with a null prototype and so have no hasOwnProperty method; it is borrowed
  // from Object.prototype instead.
  script += "  const own = (o, k) => Object.prototype.hasOwnProperty.call(o, k);\n";
  // Created by the first listen in a page and kept by later ones. defineProperty without flags
  // makes the property read-only and not deletable, so the check must come first: defining it
  // again with a new object would throw.
  script += "  if (!own(window, " + single_quoted(kListenersObjectName) +
            ")) Object.defineProperty(window, " + single_quoted(kListenersObjectName) +
            ", { value: Object.create(null) });\n";
  script += "  if (!own(" + table + ", " + single_quoted(event) + ")) Object.defineProperty(" +
            table + ", " + single_quoted(event) + ", { value: Object.create(null) });\n";
  // Unlike the two tables, an entry is configurable, so it can be deleted from its table later.
  script += "  Object.defineProperty(" + listeners + ", " + single_quoted(std::to_string(id)) +
            ", { value: { target: " + std::string(target_json) +
            ", handlerId: " + std::to_string(handler) + " }, configurable: true });\n";
  script += "})()";
  return script;
}

std::string emit_script(std::string_view event, std::string_view payload_json,
                        const std::vector<std::uint32_t>& ids) {
  std::string list = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) list += ',';
    list += std::to_string(ids[i]);
  }
  list += ']';
  // In a page that has not defined the delivery function, fn is undefined and the script does
  // nothing. With event "tick", payload 1 and ids 3 and 5, the call is fn({event: 'tick', payload:
  // 1}, [3,5]).
  return "(function () { const fn = window['" + std::string(kListenersFunctionName) +
         "']; fn && fn({event: '" + escape_single_quoted(event) +
         "', payload: " + std::string(payload_json) + "}, " + list + ") })()";
}

Result<std::uint32_t> HostEvents::listen(std::string_view webview_label, std::string_view event,
                                         const EventTarget& target, std::uint32_t handler) {
  const std::uint32_t id = next_event_id_.fetch_add(1);
  const std::string target_json = to_compact_json(event_target_to_json(target));
  if (!webviews_.evaluate(webview_label, listen_script(event, target_json, handler, id))) {
    return fail(std::string(kEvaluationFailed) + std::string(webview_label));
  }
  registry_.add(webview_label, event, target, id);
  return id;
}

// Changes the host's record only: later events no longer select the id, but the page's own table
// is not touched here.
void HostEvents::unlisten(std::string_view event, std::uint32_t id) { registry_.remove(event, id); }

Result<void> HostEvents::deliver(std::string_view event, const nlohmann::json& payload,
                                 const ListenerRegistry::Filter& admits) {
  if (!is_valid_event_name(event)) return fail(invalid_event_name_message(event));
  auto payload_json = to_compact_json_strict(payload);
  if (!payload_json) return fail(std::move(payload_json.error()));
  const ListenerRegistry::Selection selection = registry_.select(event, admits);
  if (selection.empty()) return {};
  for (const std::string& label : webviews_.webview_labels()) {
    const auto ids = selection.find(label);
    if (ids == selection.end()) continue;
    webviews_.evaluate(label, emit_script(event, *payload_json, ids->second));
  }
  return {};
}

Result<void> HostEvents::emit(std::string_view event, const nlohmann::json& payload) {
  return deliver(event, payload, admits_all);
}

Result<void> HostEvents::emit_to(const EventTarget& target, std::string_view event,
                                 const nlohmann::json& payload) {
  if (target.kind == EventTarget::Kind::kAny) return emit(event, payload);
  return deliver(event, payload, [&target](const EventTarget& listener) {
    return target_admits(target, listener);
  });
}

Result<void> HostEvents::emit_to_window(std::string_view window_label, std::string_view event,
                                        const nlohmann::json& payload) {
  return deliver(event, payload, [window_label](const EventTarget& listener) {
    using Kind = EventTarget::Kind;
    return listener.kind == Kind::kAny ||
           ((listener.kind == Kind::kWindow || listener.kind == Kind::kWebviewWindow) &&
            listener.label == window_label);
  });
}

Result<void> HostEvents::emit_to_webview(std::string_view webview_label, std::string_view event,
                                         const nlohmann::json& payload) {
  return deliver(event, payload, [webview_label](const EventTarget& listener) {
    using Kind = EventTarget::Kind;
    return listener.kind == Kind::kAny ||
           ((listener.kind == Kind::kWebview || listener.kind == Kind::kWebviewWindow) &&
            listener.label == webview_label);
  });
}

bool HostEvents::holds_close(std::string_view window_label) const {
  // Narrower than emit_to_window: a kAny listener receives the close request event but does not
  // hold the close back.
  return registry_.any(kEventCloseRequested, [window_label](const EventTarget& listener) {
    using Kind = EventTarget::Kind;
    return (listener.kind == Kind::kWindow || listener.kind == Kind::kWebviewWindow) &&
           listener.label == window_label;
  });
}

void HostEvents::webview_closed(std::string_view webview_label) {
  registry_.remove_webview(webview_label);
}

}  // namespace quillmere
