/*
 * Checks which address a window opens first: the web application for the main window, or a bundled
 * page under the local origin, whose spelling depends on the platform.
 */
#include "host/start_address.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/window_definition.h"

namespace quillmere {
namespace {

TEST(StartAddress, MainWindowOpensTheWebApplication) {
  EXPECT_EQ(start_address(main_window_definition().value()),
            "https://app.quillmere.org/?desktop=1");
}

TEST(StartAddress, BundlePathsOpenUnderTheLocalOrigin) {
  WindowDefinition definition;
  // The path brings its own leading slash, and the result must not double it.
  definition.url = WindowAddress::bundle_path("/pages/start.html");
#ifdef _WIN32
  EXPECT_EQ(start_address(definition), "http://shell.localhost/pages/start.html");
  definition.use_https_scheme = true;
  EXPECT_EQ(start_address(definition), "https://shell.localhost/pages/start.html");
#else
  EXPECT_EQ(start_address(definition), "shell://localhost/pages/start.html");
  // Outside Windows the local origin has its own scheme, so the https choice changes nothing.
  definition.use_https_scheme = true;
  EXPECT_EQ(start_address(definition), "shell://localhost/pages/start.html");
#endif
}

}  // namespace
}  // namespace quillmere
