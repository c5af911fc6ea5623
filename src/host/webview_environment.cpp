#include "host/webview_environment.h"

#include <cstring>
#include <system_error>

namespace quillmere {

namespace {

constexpr std::size_t kMaxLocaleName = 32;

}  // namespace

bool automation_requested(const char* value) {
  return value != nullptr && std::strcmp(value, "true") == 0;
}

Result<std::string> browser_arguments(const WindowPlan& plan) {
  if (plan.additional_browser_args) return *plan.additional_browser_args;
  std::string text(kDefaultBrowserArguments);
  text.append(" ").append(kAutoplayArgument);
  if (plan.proxy_url) {
    const Url& proxy = *plan.proxy_url;
    std::optional<std::uint16_t> port = proxy.port;
    if (!port && proxy.scheme == "http") port = 80;
    if ((proxy.scheme != "http" && proxy.scheme != "socks5") || !proxy.host ||
        proxy.host->empty() || !port) {
      return fail(std::string(kInvalidProxyUrl));
    }
    text.append(" ").append(kProxyServerArgument).append(proxy.scheme).append("://");
    text.append(*proxy.host).append(":").append(std::to_string(*port));
  }
  return text;
}

std::optional<Rgba> webview_background(const WindowPlan& plan) {
  if (plan.transparent) return Rgba{0, 0, 0, 0};
  if (!plan.background_color) return std::nullopt;
  Rgba colour = *plan.background_color;
  if (colour.alpha != 0) colour.alpha = 255;
  return colour;
}

WebviewSettings webview_settings(const WindowPlan& plan) {
  WebviewSettings settings;
  settings.status_bar = false;
  settings.default_context_menus = true;
  settings.zoom_control = plan.zoom_hotkeys_enabled;
  settings.developer_tools = false;  // for every window, whatever the definition says
  settings.scripts = !plan.javascript_disabled;
  settings.user_agent = plan.user_agent;
  settings.browser_accelerator_keys = true;
  settings.general_autofill = plan.general_autofill_enabled;
  settings.pinch_zoom = plan.zoom_hotkeys_enabled;
  settings.swipe_navigation = false;
  settings.non_client_region_support = true;
  return settings;
}

std::string locale_name_from_posix(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string name(locale.substr(0, kMaxLocaleName));
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

Result<std::filesystem::path> linux_data_home(const EnvironmentLookup& getenv) {
  const char* data_home = getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::filesystem::path(data_home);
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] == '\0') return fail("HOME is not set");
  return std::filesystem::path(home) / ".local" / "share";
}

std::optional<std::filesystem::path> resolve_profile_folder(
    const WindowPlan& plan, const Result<std::filesystem::path>& local_data_folder,
    std::string_view identifier) {
  if (plan.data_directory) return std::filesystem::path(*plan.data_directory);
  // The warning about the fallback goes to a log this program never enables.
  if (!local_data_folder) return std::nullopt;
  return *local_data_folder / std::filesystem::path(identifier);
}

Result<void> create_profile_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(error.message());
  return {};
}

}  // namespace quillmere
