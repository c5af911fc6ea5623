#include "host/platform_traits.h"

#include "base/local_schemes.h"
#include "bridge/bridge_scripts.h"

namespace quillmere {

PlatformTraits linux_platform_traits() {
  return {kOsNameLinux, kLocalOriginPrefix, kLocalOriginPrefix, {}};
}

PlatformTraits windows_platform_traits(const OsVersion& running) {
  return {kOsNameWindows, kLocalOriginHttpPrefix, kLocalOriginHttpsPrefix, running};
}

}  // namespace quillmere
