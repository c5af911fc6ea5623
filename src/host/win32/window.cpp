#include "host/win32/window.h"

#include <string>
#include <utility>

#include "base/error.h"
#include "base/win32/wide_text.h"
#include "host/win32/dpi_awareness.h"
#include "host/win32/foreground.h"
#include "host/win32/window_theme.h"

namespace quillmere {

namespace {

ClientLimits client_limits(const NativeWindowOptions& options) {
  ClientLimits limits;
  if (options.min_inner_size) {
    limits.min_width = options.min_inner_size->width;
    limits.min_height = options.min_inner_size->height;
  }
  if (options.max_inner_size) {
    limits.max_width = options.max_inner_size->width;
    limits.max_height = options.max_inner_size->height;
  }
  return limits;
}

WindowStyleInputs style_inputs(const WindowDefinition& definition) {
  WindowStyleInputs inputs;
  // A parent only takes the taskbar button away: no window this program opens has one, so
  // the parent's native window is not looked up and set as the owner.
  inputs.has_parent = definition.parent.has_value();
  inputs.resizable = definition.resizable;
  inputs.minimizable = definition.minimizable;
  inputs.maximizable = definition.maximizable;
  inputs.always_on_top = definition.always_on_top;
  inputs.focusable = definition.focusable;
  inputs.no_redirection_bitmap = definition.no_redirection_bitmap;
  return inputs;
}

std::wstring class_name(const WindowDefinition& definition) {
  return to_wide(definition.window_classname.value_or(std::string(kDefaultWindowClassName)));
}

// Applies one track limit to WM_GETMINMAXINFO's point; 0 leaves that axis as Windows has it.
void apply_limit(POINT& point, const std::optional<PhysicalSize>& limit) {
  if (!limit) return;
  if (limit->width > 0) point.x = limit->width;
  if (limit->height > 0) point.y = limit->height;
}

}  // namespace

Win32Window::Win32Window(const NativeWindowOptions& options, Win32WindowEnvironment environment,
                         NativeWindowListener& listener)
    : listener_(listener),
      environment_(std::move(environment)),
      styles_(window_styles(style_inputs(options.definition))),
      limits_(client_limits(options)),
      background_(options.background),
      dark_title_bar_(options.dark_title_bar),
      fullscreen_(options.definition.fullscreen) {}

Result<std::unique_ptr<Win32Window>> Win32Window::create(const NativeWindowOptions& options,
                                                         Win32WindowEnvironment environment,
                                                         NativeWindowListener& listener) {
  const std::wstring window_class = class_name(options.definition);
  if (auto registered = register_window_class(window_class, window_procedure); !registered) {
    return fail(registered.error());
  }
  std::unique_ptr<Win32Window> window(new Win32Window(options, std::move(environment), listener));
  const std::wstring title = to_wide(options.definition.title);
  HWND handle =
      CreateWindowExW(window->styles_.ex_style, window_class.c_str(), title.c_str(),
                      window->styles_.style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), window.get());
  if (handle == nullptr) return fail(last_error_text());

  // The client area is sized for the monitor the window opened on.
  const UINT dpi = window_dpi(handle);
  const double scale = scale_from_dpi(dpi);
  const PhysicalSize client =
      to_physical(options.inner_size.width, options.inner_size.height, scale);
  const PhysicalSize frame = window->frame_size(dpi);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  POINT origin{};
  if (options.position) {
    const PhysicalSize position = to_physical(options.position->x, options.position->y, scale);
    origin = {position.width, position.height};
  } else {
    flags |= SWP_NOMOVE;
  }
  SetWindowPos(handle, nullptr, origin.x, origin.y, client.width + frame.width,
               client.height + frame.height, flags);
  return window;
}

Win32Window::~Win32Window() {
  if (window_ == nullptr) return;
  // The host is letting go of the window; it must not hear about its destruction.
  HWND handle = window_;
  detach();
  DestroyWindow(handle);
}

void Win32Window::detach() {
  if (window_ == nullptr) return;
  RemovePropW(window_, kDarkModeWindowProperty.data());
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  window_ = nullptr;
}

PhysicalSize Win32Window::frame_size(UINT dpi) const {
  RECT rect{0, 0, 0, 0};
  adjust_window_rect_for_dpi(rect, styles_.style, styles_.ex_style, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void Win32Window::set_icon(const WindowIcon& icon) {
  if (window_ == nullptr) return;
  IconHandle handle = icon_from_rgba(icon);
  if (!handle) return;
  // Windows picks the size it needs for the title bar, Alt+Tab and the taskbar from one icon.
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(handle.get()));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(handle.get()));
  icon_ = std::move(handle);
}

void Win32Window::set_theme(ColourScheme theme) {
  if (window_ != nullptr) apply_frame_theme(window_, theme, dark_title_bar_);
}

void Win32Window::show(bool activate) {
  if (window_ == nullptr) return;
  ShowWindow(window_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
  if (fullscreen_) force_foreground(window_foreground_actions(window_));
}

double Win32Window::scale_factor() const {
  return window_ == nullptr ? 1.0 : scale_from_dpi(window_dpi(window_));
}

Bounds Win32Window::client_bounds() const {
  RECT rect{};
  if (window_ == nullptr || !GetClientRect(window_, &rect)) return {};
  return {0, 0, static_cast<std::uint32_t>(rect.right - rect.left),
          static_cast<std::uint32_t>(rect.bottom - rect.top)};
}

void Win32Window::destroy() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Win32Window::fill_background(HDC dc) const {
  RECT rect{};
  GetClientRect(window_, &rect);
  HBRUSH brush = CreateSolidBrush(RGB(background_->red, background_->green, background_->blue));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

LRESULT CALLBACK Win32Window::window_procedure(HWND handle, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* window = static_cast<Win32Window*>(create->lpCreateParams);
    window->window_ = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    enable_non_client_dpi_scaling(handle);
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wparam, lparam);
  return window->handle_message(message, wparam, lparam);
}

LRESULT Win32Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND handle = window_;
  switch (message) {
    case WM_CLOSE:
      // The host decides whether and when the window goes.
      listener_.on_close_requested();
      return 0;
    case WM_NCDESTROY: {
      detach();
      const LRESULT result = DefWindowProcW(handle, message, wparam, lparam);
      listener_.on_destroyed();  // may release this object later; nothing follows
      return result;
    }
    case WM_ERASEBKGND:
      if (!background_) break;
      fill_background(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_GETMINMAXINFO: {
      const UINT dpi = window_dpi(handle);
      const TrackLimits limits = track_limits(limits_, scale_from_dpi(dpi), frame_size(dpi));
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      apply_limit(info->ptMinTrackSize, limits.min);
      apply_limit(info->ptMaxTrackSize, limits.max);
      return 0;
    }
    case WM_SIZE:
      listener_.on_resized(LOWORD(lparam), HIWORD(lparam), wparam == SIZE_MINIMIZED);
      return 0;
    case WM_MOVE: {
      RECT rect{};
      GetWindowRect(handle, &rect);
      listener_.on_moved(rect.left, rect.top);
      return 0;
    }
    case WM_MOVING: {
      // The rectangle the window is about to take; it is left as it is (FALSE).
      const auto* proposed = reinterpret_cast<const RECT*>(lparam);
      listener_.on_moved(proposed->left, proposed->top);
      return FALSE;
    }
    case WM_ACTIVATE: {
      // Windows' own handling gives the window the keyboard focus (WM_SETFOCUS) first.
      const LRESULT result = DefWindowProcW(handle, message, wparam, lparam);
      listener_.on_activation_changed(LOWORD(wparam) != WA_INACTIVE);
      return result;
    }
    case WM_SETFOCUS:
      // The host hands the focus on to the web views; pages hear of activation only.
      listener_.on_focus_received();
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(handle, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      const Bounds client = client_bounds();
      listener_.on_scale_changed(scale_from_dpi(HIWORD(wparam)), client.width, client.height);
      return 0;
    }
    case WM_SETTINGCHANGE: {
      const auto* area = reinterpret_cast<const wchar_t*>(lparam);
      if (environment_.system_theme &&
          is_theme_setting_change(static_cast<std::uint32_t>(wparam), area != nullptr
                                                                          ? std::wstring_view(area)
                                                                          : std::wstring_view())) {
        listener_.on_system_theme_changed(environment_.system_theme());
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(handle, message, wparam, lparam);
}

}  // namespace quillmere
