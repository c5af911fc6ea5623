#pragma once

// The values a web view is created with, derived from its window's definition: the profile
// folder, the browser arguments, the background and the settings table.

#include <optional>
#include <string>
#include <string_view>

#include "app/window_definition.h"
#include "base/error.h"
#include "base/file_path.h"
#include "host/os_version.h"
#include "host/webview/webview.h"

namespace quillmere {

inline constexpr std::string_view kDefaultBrowserArguments =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection";
inline constexpr std::string_view kAutoplayArgument = "--autoplay-policy=no-user-gesture-required";
inline constexpr std::string_view kProxyServerArgument = "--proxy-server=";
inline constexpr std::string_view kInvalidProxyUrl = "Invalid proxy url";

// Read when a web view is created and compared with "true"; nothing depends on the result.
inline constexpr const char* kAutomationVariable = "SHELL_WEBVIEW_AUTOMATION";
bool automation_requested(const std::optional<std::string>& value);

// The definition's own arguments as they are, or the defaults with autoplay and the proxy.
Result<BrowserArguments> browser_arguments(const WindowDefinition& definition);

// The web view's default background: the definition's colour with alpha forced to 255
// unless it is 0 (on Windows 7 always 255); transparent black for a transparent window
// (on Windows 7 the runtime's own); none otherwise.
std::optional<Colour> webview_background(const WindowDefinition& definition, const OsVersion& os);

WebviewSettings webview_settings(const WindowDefinition& definition);

// The profile folder: the definition's own data directory, or the local data folder joined
// with the identifier; none when the local data folder cannot be obtained (the runtime then
// uses its default location).
std::optional<FilePath> resolve_profile_folder(const WindowDefinition& definition,
                                               const Result<FilePath>& local_data_folder,
                                               std::string_view identifier);

// Creates the folder and its missing parents; the error is the operating system's text. The
// folder is its user's alone: made so, or with group and other access taken away when it is
// there already (POSIX; on Windows it keeps what the local application data folder passes on).
Result<void> create_profile_folder(const FilePath& folder);

}  // namespace quillmere
