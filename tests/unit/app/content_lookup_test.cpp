/*
 * Follows a request path to the content served for it. lookup_path() decodes and trims the path,
 * candidate_keys() lists the bundle keys to try, and ContentLookup returns the first entry that
 * exists and decodes, with its MIME type and, for an HTML key under a configured policy, the
 * finished policy text. Most tests use small fixture bundles, while some check the bundle embedded
 * in the program. The nonce source is passed in, so a test can fix the nonce or fail when one is
 * drawn.
 */
#include "app/content_lookup.h"

#include <gtest/gtest.h>

#include "app/content_key.h"
#include "bundle_fixture.h"

namespace quillmere {
namespace {

// Must equal the embedded page byte for byte, because the embedded bundle's answers are compared
// with it.
constexpr std::string_view kPage = "<!doctype html><title>Quillmere</title>";

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::array<std::uint8_t, 8> no_nonce() {
  // ADD_FAILURE records the failure without leaving the function, so a value must still be
  // returned.
  ADD_FAILURE() << "no nonce may be drawn without a policy";
  return {};
}

TEST(ContentLookup, LookupPathSteps) {
  EXPECT_EQ(lookup_path(""), "index.html");
  EXPECT_EQ(lookup_path("/"), "index.html");
  EXPECT_EQ(lookup_path("//"), "");  // only one "/" is removed: "/" is left, then dropped
  EXPECT_EQ(lookup_path("/index.html"), "index.html");
  // The plain trailing slash is dropped, whereas the encoded one in the last case is kept.
  EXPECT_EQ(lookup_path("/a%20b/"), "a b");
  EXPECT_EQ(lookup_path("/%2e%2e/z"), "../z");
  // 0xFF cannot occur in UTF-8, so it becomes U+FFFD, which is EF BF BD when encoded.
  EXPECT_EQ(lookup_path("/%ff.html"), "\xEF\xBF\xBD.html");
  EXPECT_EQ(lookup_path("/%2F"), "/");  // decoding gives "//"; only the first is removed
}

TEST(ContentLookup, CandidateKeysOfADecodedPath) {
  EXPECT_EQ(candidate_keys(lookup_path("/a%20b/")),
            (std::array<std::string, 4>{"/a b", "/a b.html", "/a b/index.html", "/index.html"}));
  // The dots are kept as text, so "/../z" is simply a key to look for and not a step up to a
  // parent.
  EXPECT_EQ(candidate_keys(lookup_path("/%2e%2e/z")),
            (std::array<std::string, 4>{"/../z", "/../z.html", "/../z/index.html", "/index.html"}));
}

TEST(ContentLookup, FallbackChainTakesTheFirstThatExists) {
  testing::BundleFixture fixture;
  // "/docs" and "/docs/index.html" both exist, which shows that the plain key is tried before the
  // index page.
  fixture.add("/index.html", "root")
      .add("/a b.html", "a b html")
      .add("/docs/index.html", "docs index")
      .add("/docs", "docs plain");
  SecuritySettings settings;
  ContentLookup lookup(fixture.bundle(), settings, no_nonce);

  struct Case {
    std::string_view path;
    std::string_view key;
    std::string_view body;
  };
  // "/a%20b/" finds no "/a b" and takes the second candidate, "/a b.html". "/DOCS" differs in case
  // from the stored key, so it runs through to the root page.
  const Case cases[] = {
      {"/a%20b/", "/a b.html", "a b html"},
      {"/docs", "/docs", "docs plain"},
      {"/docs/index.html", "/docs/index.html", "docs index"},
      {"/docs/", "/docs", "docs plain"},
      {"/nothing", "/index.html", "root"},
      {"/DOCS", "/index.html", "root"},
  };
  for (const auto& c : cases) {
    auto content = lookup.lookup(c.path);
    // ASSERT ends the test here, before a missing result would be dereferenced below.
    ASSERT_TRUE(content) << c.path;
    EXPECT_EQ(content->key, c.key) << c.path;
    EXPECT_EQ(text_of(content->bytes), c.body) << c.path;
  }
}

TEST(ContentLookup, UndecodableEntryCountsAsMissing) {
  testing::BundleFixture fixture;
  // For "/broken" the first two candidates exist but do not decompress and the third is absent, so
  // the search must go on to the root page instead of stopping with an error.
  fixture.add("/index.html", kPage)
      .add_raw("/broken.html", {'n', 'o', 't', ' ', 'b', 'r', 'o', 't', 'l', 'i'})
      .add_raw("/broken", {0xFF, 0xFF, 0xFF, 0xFF});
  SecuritySettings settings;
  ContentLookup lookup(fixture.bundle(), settings, no_nonce);
  auto content = lookup.lookup("/broken");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->key, "/index.html");
  EXPECT_EQ(text_of(content->bytes), kPage);
}

TEST(ContentLookup, NothingFoundNamesThePath) {
  testing::BundleFixture fixture;
  // The last fallback is present but cannot be decoded, so the chain ends with nothing to serve.
  fixture.add("/other.html", "x").add_raw("/index.html", {0x01, 0x02});
  SecuritySettings settings;
  ContentLookup lookup(fixture.bundle(), settings, no_nonce);
  auto content = lookup.lookup("/a%20b/");
  ASSERT_FALSE(content);
  // The message carries the decoded and trimmed path, not the request path or the last key tried.
  EXPECT_EQ(content.error().message, "asset not found: a b");
  EXPECT_EQ(lookup.lookup("").error().message, "asset not found: index.html");
}

struct ServedCase {
  std::string_view path;
  std::string_view mime_type;
};

TEST(ContentLookup, EmbeddedBundleServesThePlaceholderForEveryPath) {
  SecuritySettings settings = security_settings();
  ContentLookup lookup(embedded_content_bundle(), settings, no_nonce);
  // The type follows the requested path, not the key found: "/style.css" gets the root page's
  // bytes labelled text/css. For "/logo.png" the extension does not decide, and the bytes are
  // recognised as HTML.
  const ServedCase cases[] = {
      {"", "text/html"},
      {"/", "text/html"},
      {"/index.html", "text/html"},
      {"/index", "text/html"},
      {"/about", "text/html"},
      {"/about/", "text/html"},
      {"/logo.png", "text/html"},
      {"/x/y.css", "text/css"},
      {"/style.css", "text/css"},
      {"/app.js", "text/javascript"},
      {"/data.bin", "text/html"},
      {"/INDEX.HTML", "text/html"},
      {"/%2e%2e/z", "text/html"},
  };
  for (const auto& c : cases) {
    auto content = lookup.lookup(c.path);
    ASSERT_TRUE(content) << c.path;
    EXPECT_EQ(content->key, "/index.html") << c.path;
    EXPECT_EQ(content->mime_type, c.mime_type) << c.path;
    EXPECT_EQ(text_of(content->bytes), kPage) << c.path;
    EXPECT_FALSE(content->policy) << c.path;
  }
}

TEST(ContentLookup, EmbeddedBundleHasOneEntryAndNoHashes) {
  const ContentBundle& bundle = embedded_content_bundle();
  ASSERT_EQ(bundle.entries.size(), 1u);
  EXPECT_EQ(bundle.entries[0].key, "/index.html");
  // 39 is the decompressed length of kPage. A failed read would give an empty value and so size 0.
  EXPECT_EQ(bundle.read("/index.html").value_or(Bytes{}).size(), 39u);
  EXPECT_TRUE(bundle.global_hashes.empty());
  EXPECT_TRUE(bundle.html_hashes.empty());
  EXPECT_EQ(bundle.find("/INDEX.HTML"), nullptr);
}

TEST(ContentLookup, PolicyAppliesOnlyWhenTheFoundKeyIsHtml) {
  testing::BundleFixture fixture;
  // Both entries have the same body, so only the ".html" ending of the key can explain the
  // different treatment.
  fixture.add("/index.html", "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script>")
      .add("/app", "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script>");
  SecuritySettings settings;
  settings.csp = CspSetting{std::string("default-src 'self'")};
  int drawn = 0;
  ContentLookup lookup(fixture.bundle(), settings, [&] {
    ++drawn;
    // The bytes are read as a little-endian number, so a leading 1 gives the nonce text "1".
    return std::array<std::uint8_t, 8>{1, 0, 0, 0, 0, 0, 0, 0};
  });

  auto html = lookup.lookup("/anything");  // falls back to /index.html
  ASSERT_TRUE(html);
  EXPECT_EQ(text_of(html->bytes), "<script nonce=\"1\"></script>");
  // script-src gains the nonce that was put into the page; style-src is added with 'self' alone,
  // as the page has no style placeholder.
  EXPECT_EQ(html->policy, "default-src 'self'; script-src 'self' 'nonce-1'; style-src 'self'");

  auto plain = lookup.lookup("/app");
  ASSERT_TRUE(plain);
  EXPECT_EQ(text_of(plain->bytes), "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script>");
  EXPECT_FALSE(plain->policy);
  // The page under "/app" also holds a placeholder but must not cost a draw.
  EXPECT_EQ(drawn, 1);
}

TEST(ContentLookup, DevelopmentUsesTheDevelopmentPolicy) {
  testing::BundleFixture fixture;
  fixture.add("/index.html", "x");
  SecuritySettings settings;
  settings.csp = CspSetting{std::string("default-src 'none'")};
  settings.dev_csp = CspSetting{std::string("default-src *")};
  // With changes switched off, the policy comes out exactly as configured, without added
  // script-src or style-src, and the two settings can be compared directly.
  settings.dangerous_disable_asset_csp_modification = true;
  // The last constructor argument selects dev_csp. With false, csp is used even though dev_csp is
  // set.
  EXPECT_EQ(ContentLookup(fixture.bundle(), settings, no_nonce, true).lookup("/")->policy,
            "default-src *");
  EXPECT_EQ(ContentLookup(fixture.bundle(), settings, no_nonce, false).lookup("/")->policy,
            "default-src 'none'");
}

}  // namespace
}  // namespace quillmere
