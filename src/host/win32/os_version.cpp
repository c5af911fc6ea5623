/*
 * Fills an OsVersion from ntdll's RtlGetVersion, looked up at run time.
 */
#include "host/win32/os_version.h"

#include <windows.h>

#include "host/win32/system_function.h"

namespace quillmere {

namespace {

using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

OsVersion running_os_version() {
  auto get_version = system_function<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // The call returns an NTSTATUS, where 0 is success; otherwise the caller gets a default
  // OsVersion.
  if (get_version == nullptr || get_version(&info) != 0) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace quillmere
