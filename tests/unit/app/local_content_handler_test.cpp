/*
 * Sends requests through LocalContentHandler and compares status, headers and body. The handler
 * takes the path from the URL, asks a ContentLookup for the content and builds the response,
 * adding the configured extra headers, the allowed origin and any policy. A failed lookup becomes
 * a plain-text response with status 500. The same settings object goes to both lookup and handler,
 * so policy and headers come from one place.
 */
#include "app/local_content_handler.h"

#include <gtest/gtest.h>

#include "bundle_fixture.h"

namespace quillmere {
namespace {

constexpr std::string_view kPage = "<!doctype html><title>Quillmere</title>";
constexpr const char* kMainOrigin = "https://app.quillmere.org";

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Passed where no policy is configured; being called at all marks the test as failed.
std::array<std::uint8_t, 8> no_nonce() {
  ADD_FAILURE() << "no nonce may be drawn without a policy";
  return {};
}

HttpRequest get(std::string url) { return HttpRequest{"GET", std::move(url), {}, {}}; }

struct RequestCase {
  const char* url;
  const char* type;
};

TEST(LocalContentHandler, ServesThePlaceholderWithItsHeaders) {
  const SecuritySettings settings = security_settings();
  const ContentLookup lookup(embedded_content_bundle(), settings, no_nonce);
  const LocalContentHandler handler(lookup, settings, kMainOrigin);
  // Query and fragment are removed before the path is used, so "style.css#x.js" is typed by ".css"
  // and not by ".js".
  const RequestCase cases[] = {
      {"shell://localhost", "text/html"},
      {"shell://localhost/", "text/html"},
      {"shell://localhost/index.html?x=1#top", "text/html"},
      {"shell://localhost/a%20b/", "text/html"},
      {"shell://localhost/style.css", "text/css"},
      {"shell://localhost/app.js?v=2", "text/javascript"},
      {"shell://localhost/data.bin", "text/html"},
      {"shell://localhost/INDEX.HTML", "text/html"},
      {"shell://localhost/%2e%2e/z", "text/html"},
      {"shell://localhost/style.css#x.js", "text/css"},
      {"ipc://localhost/style.css", "text/html"},  // not the local origin: the empty path
  };
  for (const auto& c : cases) {
    HttpResponse response = handler.handle(get(c.url));
    EXPECT_EQ(response.status, 200) << c.url;
    // The lists are compared whole, so an additional header or another order fails too.
    EXPECT_EQ(response.headers,
              (HeaderList{{"Access-Control-Allow-Origin", kMainOrigin}, {"Content-Type", c.type}}))
        << c.url;
    EXPECT_EQ(text_of(response.body), kPage) << c.url;
  }
}

TEST(LocalContentHandler, MethodIsNotLookedAt) {
  const SecuritySettings settings;
  const ContentLookup lookup(embedded_content_bundle(), settings, no_nonce);
  const LocalContentHandler handler(lookup, settings, "http://shell.localhost");
  // A POST with a header and a body gets the same kind of answer as a GET.
  HttpRequest request{"POST", "shell://localhost/", {{"Origin", "x"}}, Bytes(3, 0x61)};
  HttpResponse response = handler.handle(request);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(find_header(response.headers, "Access-Control-Allow-Origin"), "http://shell.localhost");
}

TEST(LocalContentHandler, ExtraHeadersComeFirstAndThePolicyLast) {
  testing::BundleFixture fixture;
  fixture.add("/index.html", "<b>__SHELL_STYLE_NONCE__</b>");
  SecuritySettings settings;
  ASSERT_TRUE(settings.headers.set("X-Content-Type-Options", "nosniff"));
  ASSERT_TRUE(settings.headers.set("Access-Control-Max-Age", "60"));
  // set() accepts only names it knows and reports the result, so "X-Other" is refused and must be
  // missing from the response below.
  EXPECT_FALSE(settings.headers.set("X-Other", "1"));
  settings.csp = CspSetting{std::string("default-src 'self'")};
  // The remaining seven bytes are zero, so the nonce text is "9".
  const ContentLookup lookup(fixture.bundle(), settings,
                             [] { return std::array<std::uint8_t, 8>{9}; });
  const LocalContentHandler handler(lookup, settings, kMainOrigin);
  HttpResponse response = handler.handle(get("shell://localhost/"));
  EXPECT_EQ(response.status, 200);
  // Access-Control-Max-Age comes first although it was set second, so the extra headers do not
  // follow the order of the set() calls.
  EXPECT_EQ(response.headers,
            (HeaderList{{"Access-Control-Max-Age", "60"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Access-Control-Allow-Origin", kMainOrigin},
                        {"Content-Type", "text/html"},
                        {"Content-Security-Policy",
                         "default-src 'self'; script-src 'self'; style-src 'self' 'nonce-9'"}}));
  // The placeholder is replaced wherever it stands in the page, here in plain text rather than in
  // an attribute.
  EXPECT_EQ(text_of(response.body), "<b>9</b>");
}

TEST(LocalContentHandler, FailureIs500PlainText) {
  testing::BundleFixture fixture;
  fixture.add_raw("/index.html", {0xFF, 0xFF, 0xFF});  // undecodable: counts as missing
  SecuritySettings settings;
  // Set only to show that the extra headers are left out of a failure response.
  settings.headers.set("Timing-Allow-Origin", "*");
  const ContentLookup lookup(fixture.bundle(), settings, no_nonce);
  const LocalContentHandler handler(lookup, settings, kMainOrigin);
  HttpResponse response = handler.handle(get("shell://localhost/a%20b/?q#f"));
  EXPECT_EQ(response.status, 500);
  // The order differs from a successful response: the content type comes before the allowed
  // origin.
  EXPECT_EQ(response.headers, (HeaderList{{"Content-Type", "text/plain"},
                                          {"Access-Control-Allow-Origin", kMainOrigin}}));
  // The body is the lookup's error message, with the path decoded and the trailing slash, query
  // and fragment gone.
  EXPECT_EQ(text_of(response.body), "asset not found: a b");
}

}  // namespace
}  // namespace quillmere
