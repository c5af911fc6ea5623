#pragma once

// The values a web view is created with, derived from its window's plan: the profile
// folder, the browser arguments, the language, the background and the settings table.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "host/webview/webview.h"
#include "host/window_plan.h"

namespace quillmere {

inline constexpr std::string_view kDefaultBrowserArguments =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection";
inline constexpr std::string_view kAutoplayArgument = "--autoplay-policy=no-user-gesture-required";
inline constexpr std::string_view kProxyServerArgument = "--proxy-server=";
inline constexpr std::string_view kInvalidProxyUrl = "Invalid proxy url";

// Read when a web view is created and compared with "true"; nothing depends on the result.
inline constexpr const char* kAutomationVariable = "SHELL_WEBVIEW_AUTOMATION";
bool automation_requested(const char* value);

// The text handed to the runtime as its browser arguments.
Result<std::string> browser_arguments(const WindowPlan& plan);

// The web view's default background: the definition's colour with alpha forced to 255
// unless it is 0; transparent black for a transparent window; none otherwise.
std::optional<Rgba> webview_background(const WindowPlan& plan);

WebviewSettings webview_settings(const WindowPlan& plan);

// A POSIX locale ("en_US.UTF-8", "de_DE@euro") as a locale name ("en-US", "de-DE"), at most
// 32 characters. "C", "POSIX" and empty texts give the empty text.
std::string locale_name_from_posix(std::string_view locale);

using EnvironmentLookup = std::function<const char*(const char*)>;

// $XDG_DATA_HOME when it is an absolute path, otherwise $HOME/.local/share.
Result<std::filesystem::path> linux_data_home(const EnvironmentLookup& getenv);

// The profile folder: the definition's own data directory, or the local data folder joined
// with the identifier; none when the local data folder cannot be obtained (the runtime then
// uses its default location).
std::optional<std::filesystem::path> resolve_profile_folder(
    const WindowPlan& plan, const Result<std::filesystem::path>& local_data_folder,
    std::string_view identifier);

// Creates the folder and its missing parents; the error is the operating system's text.
Result<void> create_profile_folder(const std::filesystem::path& folder);

}  // namespace quillmere
