#include "host/win32/platform.h"

#include <utility>

#include "base/error.h"
#include "host/win32/dpi_awareness.h"
#include "host/win32/known_folder.h"
#include "host/win32/missing_runtime_task_dialog.h"
#include "host/win32/system_function.h"
#include "host/win32/user_language.h"
#include "host/win32/window.h"
#include "host/win32/window_metrics.h"

namespace quillmere {

namespace {

// shcore's MDT_EFFECTIVE_DPI.
constexpr int kEffectiveDpi = 0;
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

UINT monitor_dpi(HMONITOR monitor) {
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (auto get_dpi = system_function<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
      get_dpi != nullptr && SUCCEEDED(get_dpi(monitor, kEffectiveDpi, &dpi_x, &dpi_y)) &&
      dpi_x != 0) {
    return dpi_x;
  }
  return window_dpi(nullptr);
}

}  // namespace

Result<std::unique_ptr<Win32Platform>> Win32Platform::create(OsVersion os_version,
                                                             ThemeRegistryLocation theme_location) {
  auto apartment = OleApartment::enter();
  if (!apartment) return fail(apartment.error());
  apply_dpi_awareness(system_dpi_awareness_functions());
  auto loop = EventLoop::create();
  if (!loop) return fail(loop.error());
  return std::unique_ptr<Win32Platform>(
      new Win32Platform(std::move(*apartment), std::move(*loop), os_version, theme_location));
}

Win32Platform::Win32Platform(OleApartment apartment, std::unique_ptr<EventLoop> loop,
                             OsVersion os_version, ThemeRegistryLocation theme_location)
    : apartment_(std::move(apartment)),
      loop_(std::move(loop)),
      theme_location_(theme_location),
      os_version_(os_version) {}

// The loop goes before the apartment it lives in.
Win32Platform::~Win32Platform() { loop_.reset(); }

int Win32Platform::run(std::function<void()> on_ready) {
  loop_->defer(std::move(on_ready));
  return loop_->run();
}

void Win32Platform::quit(int exit_code) { loop_->quit(exit_code); }

bool Win32Platform::stopping() const { return loop_->stopping(); }

void Win32Platform::defer(std::function<void()> task) { loop_->defer(std::move(task)); }

bool Win32Platform::pump_until(const std::function<bool()>& done) {
  return loop_->pump_until(done);
}

Result<std::unique_ptr<NativeWindow>> Win32Platform::create_window(
    const NativeWindowOptions& options, NativeWindowListener& listener) {
  Win32WindowEnvironment environment{[this] { return system_theme(); }};
  auto window = Win32Window::create(options, std::move(environment), listener);
  if (!window) return fail(window.error());
  return std::unique_ptr<NativeWindow>(std::move(*window));
}

ColourScheme Win32Platform::system_theme() {
  return resolve_system_theme(read_system_theme_inputs(os_version_, theme_location_));
}

MonitorArea Win32Platform::monitor_at(std::optional<LogicalPoint> position) {
  HMONITOR monitor = nullptr;
  if (position) {
    const POINT point{static_cast<LONG>(position->x), static_cast<LONG>(position->y)};
    monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONULL);
  }
  if (monitor == nullptr) monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return {};
  const RECT& area = info.rcWork;
  return {area.left, area.top, static_cast<std::uint32_t>(area.right - area.left),
          static_cast<std::uint32_t>(area.bottom - area.top), scale_from_dpi(monitor_dpi(monitor))};
}

LogicalSize Win32Platform::frame_size(double scale_factor) {
  RECT rect{0, 0, 0, 0};
  const auto dpi = static_cast<UINT>(scale_factor * kDefaultDpi + 0.5);
  adjust_window_rect_for_dpi(rect, WS_OVERLAPPEDWINDOW, 0, dpi);
  return {static_cast<double>(rect.right - rect.left), static_cast<double>(rect.bottom - rect.top)};
}

Result<FilePath> Win32Platform::local_data_folder() { return local_app_data_folder(); }

std::string Win32Platform::user_language() { return user_interface_language(); }

void Win32Platform::show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) {
  MissingRuntimeTaskDialog(dialog).show();
}

}  // namespace quillmere
