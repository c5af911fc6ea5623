// The title bar's theme as the desktop window manager is asked for it. DwmSetWindowAttribute
// is recorded through a hook written over the start of the function in this process, so the
// test sees the attribute and value the window manager would receive.
#include "host/win32/window_theme.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

namespace quillmere {
namespace {

struct AttributeCall {
  DWORD attribute = 0;
  std::optional<BOOL> value;  // none when the size is not a BOOL's
};

std::vector<AttributeCall> recorded;

HRESULT WINAPI record_attribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
  recorded.push_back({attribute, size == sizeof(BOOL) && value != nullptr
                                     ? std::optional<BOOL>(*static_cast<const BOOL*>(value))
                                     : std::nullopt});
  return S_OK;
}

// Writes an absolute jump to `hook` over the start of `target` (x64: mov rax, imm64; jmp rax).
bool hook_function(void* target, const void* hook) {
  unsigned char jump[12] = {0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
  std::memcpy(jump + 2, &hook, sizeof hook);
  DWORD protection = 0;
  if (!VirtualProtect(target, sizeof jump, PAGE_EXECUTE_READWRITE, &protection)) return false;
  std::memcpy(target, jump, sizeof jump);
  VirtualProtect(target, sizeof jump, protection, &protection);
  return FlushInstructionCache(GetCurrentProcess(), target, sizeof jump) != FALSE;
}

class WindowThemeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HMODULE dwmapi = LoadLibraryW(L"dwmapi.dll");
    ASSERT_NE(dwmapi, nullptr);
    auto* target = reinterpret_cast<void*>(GetProcAddress(dwmapi, "DwmSetWindowAttribute"));
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(hook_function(target, reinterpret_cast<const void*>(&record_attribute)));
  }
  void SetUp() override {
    recorded.clear();
    window_ = CreateWindowExW(0, L"STATIC", L"A/L Quillmere", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
};

TEST_F(WindowThemeTest, TheTitleBarAttributeFollowsTheWindowsBuild) {
  const struct {
    DarkTitleBar way;
    ColourScheme theme;
    std::optional<DWORD> attribute;  // none: the window manager is not asked
    BOOL dark;
  } cases[] = {
      {DarkTitleBar::kImmersiveDarkMode, ColourScheme::kDark, 20, TRUE},
      {DarkTitleBar::kImmersiveDarkMode, ColourScheme::kLight, 20, FALSE},
      {DarkTitleBar::kImmersiveDarkModeBefore20, ColourScheme::kDark, 19, TRUE},
      {DarkTitleBar::kImmersiveDarkModeBefore20, ColourScheme::kLight, 19, FALSE},
      {DarkTitleBar::kWindowProperty, ColourScheme::kDark, std::nullopt, TRUE},
      {DarkTitleBar::kUnsupported, ColourScheme::kDark, std::nullopt, TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    recorded.clear();
    apply_frame_theme(window_, c.theme, c.way);
    if (!c.attribute) {
      EXPECT_TRUE(recorded.empty());
      continue;
    }
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].attribute, *c.attribute);
    EXPECT_EQ(recorded[0].value, c.dark);
  }
}

}  // namespace
}  // namespace quillmere
