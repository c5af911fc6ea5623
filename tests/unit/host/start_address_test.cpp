/*
 * Checks the address a window opens at, under Linux and Windows traits, for the main window's web
 * address and for a page from the bundle.
 */
#include "host/start_address.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/window_definition.h"

namespace quillmere {
namespace {

TEST(StartAddress, MainWindowOpensTheWebApplication) {
  // Both platforms must give the same address: a web address keeps its own host and is not moved
  // to the local origin.
  for (const PlatformTraits& platform : {linux_platform_traits(), windows_platform_traits({})}) {
    EXPECT_EQ(start_address(main_window_definition().value(), platform),
              "https://app.quillmere.org/?desktop=1")
        << platform.bridge_os_name;
  }
}

TEST(StartAddress, BundlePathsOpenUnderTheLocalOrigin) {
  struct Case {
    PlatformTraits platform;
    bool use_https_scheme;
    std::string_view expected;
  };
  // The https flag changes only the Windows result, where http becomes https on host
  // shell.localhost. Linux gives the shell scheme with host localhost either way.
  const Case cases[] = {
      {linux_platform_traits(), false, "shell://localhost/pages/start.html"},
      {linux_platform_traits(), true, "shell://localhost/pages/start.html"},
      {windows_platform_traits({}), false, "http://shell.localhost/pages/start.html"},
      {windows_platform_traits({}), true, "https://shell.localhost/pages/start.html"},
  };
  for (const Case& c : cases) {
    WindowDefinition definition;
    definition.url = WindowAddress::bundle_path("/pages/start.html");
    definition.use_https_scheme = c.use_https_scheme;
    EXPECT_EQ(start_address(definition, c.platform), c.expected)
        << c.platform.bridge_os_name << " https=" << c.use_https_scheme;
  }
}

}  // namespace
}  // namespace quillmere
