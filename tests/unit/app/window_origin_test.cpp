/*
 * Checks how an address and the https choice become an origin text. Addresses with http or https
 * keep their own scheme and host, data addresses give "null", and the other schemes tried become a
 * host under localhost.
 */
#include "app/window_origin.h"

#include <gtest/gtest.h>

#include "app/main_window.h"

namespace quillmere {
namespace {

struct OriginCase {
  const char* address;
  bool https;
  const char* origin;
};

TEST(WindowOrigin, ByScheme) {
  const OriginCase cases[] = {
      {"data:text/html,<p>hi</p>", false, "null"},
      {"https://app.quillmere.org/?desktop=1", false, "https://app.quillmere.org"},
      {"https://app.quillmere.org:443/", false, "https://app.quillmere.org"},
      {"https://app.quillmere.org:8443/", false, "https://app.quillmere.org:8443"},
      {"http://127.0.0.1:8080/x", false, "http://127.0.0.1:8080"},
      {"http://localhost:80/", true, "http://localhost"},
      {"http://[::1]:81/", false, "http://[::1]:81"},
      {"shell://localhost/index.html", false, "http://shell.localhost"},
      {"shell://localhost/index.html", true, "https://shell.localhost"},
      {"about:blank", false, "http://about.localhost"},
      {"ipc://localhost/", true, "https://ipc.localhost"},
  };
  for (const auto& c : cases) {
    auto url = parse_url(c.address);
    ASSERT_TRUE(url) << c.address;
    EXPECT_EQ(window_origin(*url, c.https), c.origin) << c.address;
  }
}

TEST(WindowOrigin, HttpWithoutHostIsNull) {
  Url url;
  // The Url is filled in by hand, because the parser refuses an http address without a host.
  url.scheme = "http";
  EXPECT_EQ(window_origin(url, false), "null");
}

TEST(WindowOrigin, MainWindow) {
  const auto main = main_window_definition().value();
  EXPECT_EQ(window_origin(main.url.url, main.use_https_scheme), "https://app.quillmere.org");
}

}  // namespace
}  // namespace quillmere
