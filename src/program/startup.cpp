/*
 * Takes the program from its settings to the running event loop. run_application() has the
 * definition built on a second thread, waits for it, moves it into an AssembledHost and passes a
 * HostContext drawn from that host to run_host(). A failure on the way is reported and ends with
 * exit code 101, either returned or through std::exit. The hooks travel through the stages, and
 * each stage compares fail_step with its own name.
 */
#include "program/startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "access/access_catalogue.h"
#include "access/grant_table.h"
#include "app/main_window.h"
#include "app/window_address.h"
#include "base/fatal.h"
#include "base/process_environment.h"
#include "base/startup_trace.h"
#include "base/thread.h"
#include "host/host.h"
#include "program/host_assembly.h"
#include "program/host_entry.h"

namespace quillmere {

namespace {

// The size in this text is fixed, so it has to change together with kDefinitionThreadStackSize.
constexpr const char* kThreadCreationFailure = "unable to create thread with 8MiB stack";
constexpr const char* kDefinitionPanicLine =
    "the generated Shell `Context` panicked during creation\n";
constexpr const char* kUnknownFailure = "an exception of unknown type";
constexpr const char* kRuntimeFolderVariable = "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER";

// For "host" this gives "failed on purpose at the host step (QUILLMERE_TEST_FAIL=host)".
std::string failed_on_purpose(const std::string& step) {
  return "failed on purpose at the " + step + " step (QUILLMERE_TEST_FAIL=" + step + ")";
}

// Only a fixed-runtime build names a runtime folder; it lies beside the executable. A value
// that the user's environment carries is otherwise never touched.
Result<void> point_to_fixed_runtime(const WebviewInstallMode& mode) {
  if (mode.kind != WebviewInstallMode::Kind::kFixedRuntime || mode.fixed_runtime_path.empty()) {
    return {};
  }
  const auto folder = executable_directory();
  // Without the program's folder there is nothing to resolve the path against, so the variable
  // stays as it is and start-up goes on.
  if (!folder) return {};
  return set_environment_variable(kRuntimeFolderVariable,
                                  (*folder / mode.fixed_runtime_path).utf8());
}

// Returns a pointer because an AssembledHost can be neither copied nor moved. A failure at the
// "host" step goes back to the caller, while a failure to set the runtime folder ends the process
// here.
Result<std::unique_ptr<AssembledHost>> assemble_host(HostSettings settings,
                                                     AppDefinition definition,
                                                     std::vector<std::string> arguments,
                                                     const StartupHooks& hooks) {
  if (hooks.fail_step == "host") return fail(failed_on_purpose("host"));
  // Has to come before the definition is moved into the host below, since it reads the install
  // mode from it.
  if (auto pointed = point_to_fixed_runtime(definition.identity.bundle.webview_install_mode);
      !pointed) {
    write_fatal_report(pointed.error().message);
    std::fflush(stderr);
    std::exit(kStartupFailureExitCode);
  }
  return std::make_unique<AssembledHost>(std::move(settings), std::move(definition),
                                         std::move(arguments));
}

// The definition thread's work. Every failure there, an exception included, is reported for
// this thread and gives no definition; nothing may end the process from here.
std::optional<AppDefinition> build_on_this_thread(const StartupPlatform& platform,
                                                  const StartupHooks& hooks) noexcept {
  // The function is noexcept, so an exception that got past these handlers would end the process
  // through std::terminate.
  try {
    auto definition = build_app_definition(platform, hooks);
    if (definition) return std::move(*definition);
    write_fatal_report(definition.error().message);
  } catch (const std::exception& failure) {
    write_fatal_report(failure.what());
  } catch (...) {
    // Catches thrown values not derived from std::exception, which carry no what() text to report.
    write_fatal_report(kUnknownFailure);
  }
  return std::nullopt;
}

// The context borrows the host's bridge by pointer, so the host must outlive run_host();
// run_application() keeps it until this call returns.
int run_event_loop(AssembledHost& host, const StartupHooks& hooks) {
  const AppDefinition& definition = host.definition();
  HostContext context;
  context.identifier = definition.identity.fields.identifier;
  for (const WindowDefinition& window : definition.settings.windows) {
    // A window defined with create = false stays in the definition but is not handed to the host.
    if (window.create) context.windows.push_back(window);
  }
  context.icon = definition.default_window_icon;
  context.bridge = &host.bridge();
  // The "runtime" step does not fail here: the flag goes with the context, and start-up itself
  // carries on as usual.
  context.simulate_missing_runtime = hooks.fail_step == "runtime";
  context.report_fatal = [](std::string_view message) { write_fatal_report(message); };
  return run_host(context);
}

}  // namespace

// The first failing part ends the build, and its error becomes the result. A missing icon is no
// failure: the definition then simply holds none.
Result<AppDefinition> build_app_definition(const StartupPlatform& platform,
                                           const StartupHooks& hooks) {
  if (hooks.fail_step == "definition") return fail(failed_on_purpose("definition"));
  // Thrown, not returned, so that the exception handlers of build_on_this_thread() are exercised
  // as well.
  if (hooks.fail_step == "definition-exception") {
    throw std::runtime_error(failed_on_purpose("definition-exception"));
  }
  auto identity = build_identity();
  if (!identity) return fail(identity.error());
  std::optional<RgbaImage> icon;
  // The loader is tested first because calling an empty std::function throws
  // std::bad_function_call.
  if (platform.load_default_window_icon && hooks.fail_step != "icon") {
    icon = platform.load_default_window_icon();
  }
  auto settings = app_settings();
  if (!settings) return fail(settings.error());
  // Replaces the address of the first window only, and relies on the settings listing at least
  // one, as front() on an empty vector is undefined.
  if (hooks.main_window_url) {
    settings->windows.front().url = classify_address(*hooks.main_window_url);
  }
  AccessCatalogue catalogue = build_access_catalogue();
  GrantTable grants = build_grant_table();
  // Content passed in the hooks takes the place of the embedded bundle. It is handed over as a
  // pointer, so it must stay alive as long as the definition uses it.
  return AppDefinition{
      std::move(*identity), std::move(icon),
      std::move(*settings), hooks.content != nullptr ? hooks.content : &embedded_content_bundle(),
      security_settings(),  AccessAuthority(std::move(catalogue), std::move(grants))};
}

int run_application(std::vector<std::string> arguments, const StartupPlatform& platform,
                    const StartupHooks& hooks) {
  trace_startup_step("start-up begun");
  auto settings = build_host_settings();
  if (!settings) {
    write_fatal_report(std::string(kFailedToStart) + settings.error().message);
    return kStartupFailureExitCode;
  }
  // The definition is built on a thread of its own with a large stack, never on the main
  // thread; the main thread only waits for it.
  auto thread =
      spawn_named_thread(kDefinitionThreadName, kDefinitionThreadStackSize,
                         [&platform, &hooks] { return build_on_this_thread(platform, hooks); });
  // No thread means no definition: there is no second attempt on the main thread, whose stack may
  // be smaller than the build is given here.
  if (!thread) {
    write_fatal_report(std::string(kThreadCreationFailure) + ": " + thread.error().message);
    return kStartupFailureExitCode;
  }
  // The thread's lambda holds platform and hooks by reference; joining here, before this function
  // can return, keeps both valid while it runs.
  std::optional<AppDefinition> definition = thread->join();
  trace_startup_step("definition built");
  // The cause was already reported on the definition thread, so only the closing line is added
  // before the process ends.
  if (!definition) {
    std::fputs(kDefinitionPanicLine, stderr);
    std::fflush(stderr);
    std::exit(kStartupFailureExitCode);
  }

  // Settings, definition and arguments are moved from here on and must not be read again; the
  // host's definition() gives access to the definition.
  auto host =
      assemble_host(std::move(*settings), std::move(*definition), std::move(arguments), hooks);
  if (!host) {
    write_fatal_report(std::string(kFailedToStart) + host.error().message);
    return kStartupFailureExitCode;
  }
  trace_startup_step("host assembled");
  // The first * opens the Result, the second the unique_ptr. The host stays owned by this function
  // until the event loop has ended.
  return run_event_loop(**host, hooks);
}

}  // namespace quillmere
