#include "host/webview_environment.h"

#include <system_error>

namespace quillmere {

bool automation_requested(const std::optional<std::string>& value) { return value == "true"; }

namespace {

Result<ProxyServer> proxy_server(const Url& proxy) {
  std::optional<std::uint16_t> port = proxy.port;
  if (!port && proxy.scheme == "http") port = 80;
  if ((proxy.scheme != "http" && proxy.scheme != "socks5") || !proxy.host || proxy.host->empty() ||
      !port) {
    return fail(std::string(kInvalidProxyUrl));
  }
  return ProxyServer{proxy.scheme, *proxy.host, *port};
}

}  // namespace

Result<BrowserArguments> browser_arguments(const WindowDefinition& definition) {
  BrowserArguments arguments;
  if (definition.additional_browser_args) {
    arguments.text = *definition.additional_browser_args;
    return arguments;
  }
  arguments.text = std::string(kDefaultBrowserArguments);
  arguments.text.append(" ").append(kAutoplayArgument);
  arguments.autoplay_without_gesture = true;
  if (definition.proxy_url) {
    auto proxy = proxy_server(*definition.proxy_url);
    if (!proxy) return fail(proxy.error());
    arguments.text.append(" ").append(kProxyServerArgument).append(proxy->address());
    arguments.proxy = std::move(*proxy);
  }
  return arguments;
}

std::optional<Colour> webview_background(const WindowDefinition& definition, const OsVersion& os) {
  if (definition.transparent) {
    if (is_windows_7(os)) return std::nullopt;
    return Colour{0, 0, 0, 0};
  }
  if (!definition.background_color) return std::nullopt;
  Colour colour = *definition.background_color;
  if (colour.alpha != 0 || is_windows_7(os)) colour.alpha = 255;
  return colour;
}

WebviewSettings webview_settings(const WindowDefinition& definition) {
  WebviewSettings settings;
  settings.status_bar = false;
  settings.default_context_menus = true;
  settings.zoom_control = definition.zoom_hotkeys_enabled;
  settings.developer_tools = false;  // for every window, whatever the definition says
  settings.scripts = !definition.javascript_disabled;
  settings.user_agent = definition.user_agent;
  settings.browser_accelerator_keys = true;
  settings.general_autofill = definition.general_autofill_enabled;
  settings.pinch_zoom = definition.zoom_hotkeys_enabled;
  settings.swipe_navigation = false;
  settings.non_client_region_support = true;
  return settings;
}

std::optional<FilePath> resolve_profile_folder(const WindowDefinition& definition,
                                               const Result<FilePath>& local_data_folder,
                                               std::string_view identifier) {
  if (definition.data_directory) return FilePath(*definition.data_directory);
  // The warning about the fallback goes to a log this program never enables.
  if (!local_data_folder) return std::nullopt;
  return *local_data_folder / identifier;
}

// The profile holds the signed-in session's cookies: only its user may read it. A folder that
// is there already has group and other access taken away (its files are then out of their
// reach too); one of another user is left as it is.
Result<void> create_profile_folder(const FilePath& folder) {
  if (auto created = create_directories(folder, FolderAccess::kOwnerOnly); !created) {
    return created;
  }
  return restrict_to_owner(folder.utf8());
}

}  // namespace quillmere
