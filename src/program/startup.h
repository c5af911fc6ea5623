#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app_definition.h"
#include "base/error.h"

namespace quillmere {

// What the platform gives start-up: the default-icon loader (run on the definition thread).
struct StartupPlatform {
  std::function<std::optional<RgbaImage>()> load_default_window_icon;
};

// Test-only adjustments; the product passes none.
struct StartupHooks {
  std::optional<std::string> main_window_url;  // replaces the web application's address
  const ContentBundle* content = nullptr;      // replaces the embedded front-end files
  // "definition", "definition-exception" or "host": fail there on purpose (the second by
  // throwing from the definition builder); "icon": the definition gets no default icon, as
  // when its loader fails
  std::string fail_step;
};

inline constexpr const char* kDefinitionThreadName = "generated shell context creation";
inline constexpr std::size_t kDefinitionThreadStackSize = 8 * 1024 * 1024;
inline constexpr int kStartupFailureExitCode = 101;

// Runs the program from host settings to the event loop. Returns the process exit code: the
// event loop's when the last window closes, 101 when start-up fails.
int run_application(std::vector<std::string> arguments, const StartupPlatform& platform,
                    const StartupHooks& hooks);

// The definition builder: runs on the definition thread and touches no shared state.
Result<AppDefinition> build_app_definition(const StartupPlatform& platform,
                                           const StartupHooks& hooks);

}  // namespace quillmere
