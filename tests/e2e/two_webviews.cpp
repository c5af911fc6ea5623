// The test shell's program with a second window: the same host settings, definition, access
// decision and page bridge, with a window "second" (its own web view, labelled "second")
// beside the main one, for the test that two web views never see each other's calls.
//   QUILLMERE_TEST_URL     the main window's address
//   QUILLMERE_SECOND_URL   the second window's address
// The product defines one window; the host makes as many as the definition lists.
#include <cstdio>
#include <utility>

#include "base/process_environment.h"
#include "host/host.h"
#include "program/host_assembly.h"
#include "program/host_entry.h"
#include "program/startup.h"

int main() {
  using namespace quillmere;
  const auto second_url = get_environment_variable("QUILLMERE_SECOND_URL");
  StartupHooks hooks;
  hooks.main_window_url = get_environment_variable("QUILLMERE_TEST_URL");
  const StartupPlatform platform = startup_platform();
  auto settings = build_host_settings();
  auto definition = build_app_definition(platform, hooks);
  if (!second_url || !settings || !definition) {
    std::fputs("two_webviews: QUILLMERE_SECOND_URL is not set or start-up failed\n", stderr);
    return kExitCodeFailure;
  }
  WindowDefinition second = definition->settings.windows.front();
  second.label = "second";
  second.title = "A/L Quillmere (second)";
  second.url = classify_address(*second_url);
  definition->settings.windows.push_back(std::move(second));

  AssembledHost host(std::move(*settings), std::move(*definition), {});
  HostContext context;
  context.identifier = host.definition().identity.fields.identifier;
  context.windows = host.definition().settings.windows;
  context.icon = host.definition().default_window_icon;
  context.bridge = &host.bridge();
  return run_host(context);
}
