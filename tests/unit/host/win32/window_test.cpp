// Needs a display: Wine creates real windows.
#include "host/win32/window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_window.h"
#include "host/win32/dpi_awareness.h"
#include "unit/host/win32/recording_window_listener.h"

namespace quillmere {
namespace {

using testing_win32::RecordingWindowListener;

// The main window's options as the host derives them from its definition.
NativeWindowOptions main_window_options(
    const WindowDefinition& definition,
    DarkTitleBar dark_title_bar = DarkTitleBar::kImmersiveDarkMode) {
  // The sizes are logical, and equal to pixels at the 100 % scale that the fixture requires. The
  // background colour is the one the erase test looks for.
  return {.definition = definition,
          .inner_size = {1100, 750},
          .min_inner_size = LogicalSize{360, 400},
          .background = Colour{16, 20, 36, 255},
          .dark_title_bar = dark_title_bar};
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // At any other DPI the pixel sizes expected below would be wrong, so the tests stop here
    // instead of failing one by one.
    ASSERT_EQ(window_dpi(nullptr), 96u) << "these tests expect a screen at 100 %";
  }

  std::unique_ptr<Win32Window> make_window() {
    // Reads the definition member at the time of the call, so a test changes that member first and
    // makes the window after.
    return make_window(main_window_options(definition));
  }
  std::unique_ptr<Win32Window> make_window(const NativeWindowOptions& options) {
    auto window = Win32Window::create(options, {theme_source}, listener);
    EXPECT_TRUE(window) << (window ? "" : window.error().message);
    // A failed creation is recorded and gives null.
    return window ? std::move(*window) : nullptr;
  }

  WindowDefinition definition = main_window_definition().value();
  // The window calls back into this member, which outlives the windows that the tests keep as
  // locals.
  RecordingWindowListener listener;
  // Each window gets its own copy of this function, so replacing the member later does not change
  // a window that already exists.
  std::function<ColourScheme()> theme_source = [] { return ColourScheme::kDark; };
};

RECT client_rect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

TEST_F(Win32WindowTest, OpensWithTheDefinitionsTitleClassStylesAndClientSize) {
  auto window = make_window();
  HWND handle = window->handle();

  wchar_t title[64]{};
  GetWindowTextW(handle, title, 64);
  EXPECT_STREQ(title, L"A/L Quillmere");
  wchar_t class_name[64]{};
  GetClassNameW(handle, class_name, 64);
  EXPECT_STREQ(class_name, L"Window Class");

  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  // Each bit is tested by itself, because Windows may add style bits of its own to a live window.
  for (DWORD bit : {DWORD{WS_CAPTION}, DWORD{WS_SYSMENU}, DWORD{WS_CLIPSIBLINGS}, DWORD{WS_SIZEBOX},
                    DWORD{WS_MINIMIZEBOX}, DWORD{WS_MAXIMIZEBOX}}) {
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  }
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
  for (DWORD bit : {DWORD{WS_EX_WINDOWEDGE}, DWORD{WS_EX_ACCEPTFILES}, DWORD{WS_EX_APPWINDOW}}) {
    EXPECT_EQ(ex_style & bit, bit) << std::hex << bit;
  }
  EXPECT_EQ(ex_style & WS_EX_TOPMOST, 0u);

  const RECT client = client_rect(handle);
  // The requested size is that of the client area; the outer window is larger by its frame.
  EXPECT_EQ(client.right - client.left, 1100);
  EXPECT_EQ(client.bottom - client.top, 750);
  EXPECT_EQ(window->client_bounds(), (Bounds{0, 0, 1100, 750}));
  EXPECT_DOUBLE_EQ(window->scale_factor(), 1.0);
  // Creation leaves the window hidden until show() is called.
  EXPECT_FALSE(IsWindowVisible(handle));
}

TEST_F(Win32WindowTest, CannotBeSizedBelowTheMinimumClientSize) {
  auto window = make_window();
  window->show(true);
  // Asks for an outer size of 100 by 100, far below the limit. Windows asks the window for its
  // limits during this call, and the answer must include the frame for the client area to end at
  // 360 by 400.
  SetWindowPos(window->handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  const RECT client = client_rect(window->handle());
  EXPECT_EQ(client.right - client.left, 360);
  EXPECT_EQ(client.bottom - client.top, 400);
  // The listener hears the size after the limit was applied, not the one asked for.
  EXPECT_EQ(listener.last_size, (std::pair<std::uint32_t, std::uint32_t>{360, 400}));
}

TEST_F(Win32WindowTest, ErasingTheBackgroundFillsTheClientAreaWithTheColour) {
  auto window = make_window();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen DC: a fresh memory DC holds a one-pixel monochrome bitmap, and a bitmap
  // compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1100, 750);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);

  // Drawing into memory makes the result readable whether or not the window is visible. An answer
  // of 1 tells Windows that the background is done.
  EXPECT_EQ(SendMessageW(window->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
  // Two opposite corners and the middle; {1099, 749} is the last pixel of a 1100 by 750 area, so a
  // fill that is one pixel short fails.
  for (POINT point : {POINT{0, 0}, POINT{550, 375}, POINT{1099, 749}}) {
    EXPECT_EQ(GetPixel(memory, point.x, point.y), RGB(16, 20, 36)) << point.x << "," << point.y;
  }

  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(Win32WindowTest, WithoutAColourErasingIsLeftToWindows) {
  NativeWindowOptions options = main_window_options(definition);
  options.background.reset();
  auto window = make_window(options);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  // The class has no brush, so Windows erases nothing.
  EXPECT_EQ(SendMessageW(window->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
  DeleteDC(memory);
}

TEST_F(Win32WindowTest, ACloseRequestIsReportedAndTheWindowStays) {
  auto window = make_window();
  SendMessageW(window->handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(listener.events, std::vector<std::string>{"close-requested"});
  // The window reports the request and leaves the decision to its listener. Passing WM_CLOSE on to
  // the default procedure would destroy it.
  EXPECT_TRUE(IsWindow(window->handle()));

  // Saved first, because destroy() clears the handle kept in the object.
  HWND handle = window->handle();
  window->destroy();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"close-requested", "destroyed"}));
  EXPECT_EQ(window->native_handle(), nullptr);
}

TEST_F(Win32WindowTest, DroppingTheObjectDestroysTheWindowWithoutNotifying) {
  auto window = make_window();
  HWND handle = window->handle();
  window.reset();
  EXPECT_FALSE(IsWindow(handle));
  // The destructor must stay silent, unlike destroy(): the listener may already be going away with
  // the owner of the window.
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(Win32WindowTest, TheIconIsTheSmallAndTheBigIcon) {
  auto window = make_window();
  // Four pixels in red, green, blue, alpha order: red, green, blue and a half-transparent dark
  // one. Their differing values make a swapped channel or row visible.
  RgbaImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 16, 20, 36, 128}};
  window->set_icon(image);
  for (WPARAM kind : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    // The handle still belongs to the window, so the test does not destroy it.
    auto icon = reinterpret_cast<HICON>(SendMessageW(window->handle(), WM_GETICON, kind, 0));
    ASSERT_NE(icon, nullptr) << kind;
    ICONINFO info{};
    // Hands out new copies of the colour and mask bitmaps, which the caller has to delete, as done
    // at the end of the loop.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 2);
    EXPECT_EQ(bitmap.bmHeight, 2);
    // The pixels come back as blue, green, red, alpha, top row first.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = 2;
    // A negative height asks for the top row first; a positive one would return the rows upside
    // down.
    format.bmiHeader.biHeight = -2;
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a row takes 2 times 4 bytes with no padding, so the two rows fill the 16 bytes
    // exactly.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::uint8_t pixels[16]{};
    HDC dc = CreateCompatibleDC(nullptr);
    // The result is the number of rows copied.
    EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, 2, pixels, &format, DIB_RGB_COLORS), 2);
    DeleteDC(dc);
    // The last pixel goes from 16, 20, 36, 128 to 36, 20, 16, 128: the channels are reordered, but
    // the colour is not multiplied by its alpha.
    const std::uint8_t expected[16] = {0,   0, 255, 255, 0,  255, 0,  255,
                                       255, 0, 0,   255, 36, 20,  16, 128};
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), std::begin(expected)));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

TEST_F(Win32WindowTest, ThemeSettingChangesAreReportedWithTheSystemTheme) {
  auto window = make_window();
  SendMessageW(window->handle(), WM_SETTINGCHANGE, 0,
               reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
  theme_source = [] { return ColourScheme::kLight; };  // not the window's copy
  SendMessageW(window->handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
  SendMessageW(window->handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  // Three messages give two reports, as "Environment" does not concern the theme. The second
  // report repeats the same theme, so the window itself does not filter out repeats.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"theme dark", "theme dark"}));
}

TEST_F(Win32WindowTest, BeforeDwmDarkModeTheWindowPropertyCarriesTheTheme) {
  auto window = make_window(main_window_options(definition, DarkTitleBar::kWindowProperty));
  HWND handle = window->handle();
  window->set_theme(ColourScheme::kDark);
  // Dark is stored as the value 1 and light as no property at all.
  EXPECT_EQ(GetPropW(handle, L"UseImmersiveDarkModeColors"), reinterpret_cast<HANDLE>(1));
  window->set_theme(ColourScheme::kLight);
  EXPECT_EQ(GetPropW(handle, L"UseImmersiveDarkModeColors"), nullptr);
}

TEST_F(Win32WindowTest, WithoutDarkTitleBarsTheFrameIsLeftAlone) {
  auto window = make_window(main_window_options(definition, DarkTitleBar::kUnsupported));
  window->set_theme(ColourScheme::kDark);
  // Unsupported means that set_theme leaves no trace on the window, even for dark.
  EXPECT_EQ(GetPropW(window->handle(), L"UseImmersiveDarkModeColors"), nullptr);
}

TEST_F(Win32WindowTest, ActivationIsReportedAsActivation) {
  auto window = make_window();
  SendMessageW(window->handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  SendMessageW(window->handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  // Activation by a click uses its own code and must be reported like any other activation.
  SendMessageW(window->handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
  // Windows' own handling activates the window for real and gives it the keyboard focus
  // inside these messages; only the activation states are looked at here, and the host
  // ignores a repeated state.
  std::vector<std::string> states;
  for (const std::string& event : listener.events) {
    if (event == "active" || event == "inactive") states.push_back(event);
  }
  // std::unique merges neighbours that are equal, so active, active, inactive, active becomes
  // active, inactive, active. The order of the changes is still checked.
  states.erase(std::unique(states.begin(), states.end()), states.end());
  EXPECT_EQ(states, (std::vector<std::string>{"active", "inactive", "active"}));
}

TEST_F(Win32WindowTest, TheKeyboardFocusReceivedIsReportedAndItsLossIsNot) {
  auto window = make_window();
  SendMessageW(window->handle(), WM_SETFOCUS, 0, 0);
  SendMessageW(window->handle(), WM_KILLFOCUS, 0, 0);
  // The exact comparison also shows that a focus message alone is not reported as an activation.
  EXPECT_EQ(listener.events, std::vector<std::string>{"focus-received"});
}

TEST_F(Win32WindowTest, MinimisingIsReportedAsSuchAndKeepsTheLastSize) {
  auto window = make_window();
  window->show(true);
  const auto size_before = listener.last_size;
  // Showing the window has already reported its full size; without that the later comparison would
  // prove nothing.
  ASSERT_EQ(size_before, (std::pair<std::uint32_t, std::uint32_t>{1100, 750}));
  listener.events.clear();  // showing activated the window
  // Sent directly, so the window is not really minimised. The size that comes with it is 0 by 0
  // and must not reach last_size.
  SendMessageW(window->handle(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  EXPECT_EQ(listener.events, std::vector<std::string>{"minimized"});
  EXPECT_EQ(listener.last_size, size_before);
  // MAKELPARAM puts the width in the low word and the height in the high word.
  SendMessageW(window->handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_EQ(listener.last_size, (std::pair<std::uint32_t, std::uint32_t>{800, 600}));
}

TEST_F(Win32WindowTest, MovesAndMovingStepsAreReported) {
  auto window = make_window();
  // Creating the window may already have reported a position.
  listener.moves.clear();
  // SWP_NOSIZE makes Windows ignore the two zeros given as the size.
  SetWindowPos(window->handle(), nullptr, 120, 80, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // WM_MOVING carries the outer rectangle that the window is about to take, so the report comes
  // from its top-left corner and not from where the window is now.
  RECT proposed{300, 200, 300 + 500, 200 + 400};
  EXPECT_EQ(SendMessageW(window->handle(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed)),
            FALSE);
  // One finished move and one step of a drag, both reported in the same way.
  EXPECT_EQ(listener.moves,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{120, 80}, {300, 200}}));
}

TEST_F(Win32WindowTest, ADpiChangeTakesTheSuggestedRectangleAndReportsTheNewScale) {
  auto window = make_window();
  listener.events.clear();
  // Windows suggests a full outer rectangle with the new DPI, and the window must take it as it
  // is, without scaling it again.
  RECT suggested{100, 50, 100 + 1200, 50 + 900};
  // The two halves of the WPARAM hold the DPI for x and y; 144 over 96 gives the scale of 1.5.
  SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT outer{};
  GetWindowRect(window->handle(), &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 1200);
  EXPECT_EQ(outer.bottom - outer.top, 900);
  const RECT client = client_rect(window->handle());
  ASSERT_FALSE(listener.events.empty());
  // Looks at the last event, since the resize may report others before it. The size in it is the
  // client area after the resize, which is smaller than the outer 1200 by 900.
  EXPECT_EQ(listener.events.back(),
            "scale 1.500000 " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
}

TEST_F(Win32WindowTest, TheClassNameComesFromTheDefinition) {
  // Set before the window is made, because the class is registered and used during creation.
  definition.window_classname = "Quillmere Test Class";
  auto window = make_window();
  wchar_t class_name[64]{};
  GetClassNameW(window->handle(), class_name, 64);
  EXPECT_STREQ(class_name, L"Quillmere Test Class");
}

TEST_F(Win32WindowTest, StyleFlagsComeFromTheDefinition) {
  definition.resizable = false;
  definition.maximizable = false;
  definition.always_on_top = true;
  definition.focusable = false;
  definition.no_redirection_bitmap = true;
  // Naming a parent here is enough to drop WS_EX_APPWINDOW, although no parent window exists in
  // this test.
  definition.parent = "main";
  auto window = make_window();
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window->handle(), GWL_STYLE));
  EXPECT_EQ(style & (WS_SIZEBOX | WS_MAXIMIZEBOX), 0u);
  // minimizable was left alone, so its box stays while the two others go.
  EXPECT_EQ(style & WS_MINIMIZEBOX, DWORD{WS_MINIMIZEBOX});
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window->handle(), GWL_EXSTYLE));
  EXPECT_EQ(ex_style & (WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_NOREDIRECTIONBITMAP),
            DWORD{WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_NOREDIRECTIONBITMAP});
  EXPECT_EQ(ex_style & WS_EX_APPWINDOW, 0u);
}

}  // namespace
}  // namespace quillmere
