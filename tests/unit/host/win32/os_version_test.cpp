/*
 * Compares the reported OS version with what ntdll's RtlGetVersion says, field by field.
 */
#include "host/win32/os_version.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(RunningOsVersion, IsTheRunningWindows) {
  OSVERSIONINFOW reported{};
  // RtlGetVersion reads this size to tell which form of the struct it was given, so it is set
  // before the call.
  reported.dwOSVersionInfoSize = sizeof(reported);
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto get_version = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  ASSERT_NE(get_version, nullptr);
  // Zero is STATUS_SUCCESS.
  ASSERT_EQ(get_version(&reported), 0);
  const OsVersion version = running_os_version();
  EXPECT_EQ(version,
            (OsVersion{reported.dwMajorVersion, reported.dwMinorVersion, reported.dwBuildNumber}));
  EXPECT_GE(version.major, 6u);
}

}  // namespace
}  // namespace quillmere
