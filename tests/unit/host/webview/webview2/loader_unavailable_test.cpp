// WebView2Loader::load from a folder where the loader is missing or lacks its exports: the
// runtime counts as unavailable. The test runs with a stand-in DLL in its working directory,
// which must not be found (only the program's folder is searched).
#include <gtest/gtest.h>

#include "host/webview/webview2/webview2_loader.h"

namespace quillmere {
namespace {

TEST(WebView2LoaderUnavailable, LoadFailsWithAWebView2Error) {
  const auto loader = WebView2Loader::load();
  ASSERT_FALSE(loader.has_value());
  EXPECT_TRUE(loader.error().message.starts_with("WebView2 error: ")) << loader.error().message;
  EXPECT_NE(loader.error().message.find(QM_EXPECTED_LOADER_ERROR), std::string::npos)
      << loader.error().message;
}

}  // namespace
}  // namespace quillmere
