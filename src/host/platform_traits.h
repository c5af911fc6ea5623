#pragma once

// What differs between the platforms for the neutral host and bridge, as plain values. The
// composition root builds the record of the platform it assembles and hands it to the host.

#include <string_view>

#include "host/os_version.h"

namespace quillmere {

struct PlatformTraits {
  // The page scripts' name for the system (kOsNameWindows, kOsNameLinux); it picks the
  // address form of `convertFileSrc` and the message-port script.
  std::string_view bridge_os_name;
  // The local origin that content-bundle paths open under, plain and with `useHttpsScheme`.
  std::string_view local_origin;
  std::string_view local_origin_https;
  OsVersion os_version;  // zero on systems other than Windows
};

// WebKitGTK serves the custom schemes under their own names, so https changes nothing there.
PlatformTraits linux_platform_traits();
// WebView2 reaches the local origin as the host "shell.localhost" of http or https.
PlatformTraits windows_platform_traits(const OsVersion& running);

}  // namespace quillmere
