/*
 * Checks which page URLs classify_page_origin takes as local and which as remote. The table test
 * feeds it hand-built Url values, so the parser plays no part, and classifies each one with an
 * empty scheme table and again with one that holds "assets". Another test sends URL texts through
 * parse_url first, and the last one looks at the Url a remote origin refers to.
 */
#include "access/page_origin.h"

#include <ostream>
#include <tuple>

#include <gtest/gtest.h>

#include "test_urls.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

using testing_urls::page_url;

struct OriginCase {
  const char* name;
  Url url;
  // Differs from the next field only where the host is assets.localhost over http or https.
  bool local_with_empty_table;
  bool local_with_extra_scheme;  // "assets" in the table of additional schemes
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const OriginCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(c.url.href, c.local_with_empty_table, c.local_with_extra_scheme));
}

class PageOriginTest : public testing::TestWithParam<OriginCase> {};

TEST_P(PageOriginTest, Classifies) {
  const OriginCase& c = GetParam();
  const AdditionalSchemeTable empty;
  AdditionalSchemeTable with_assets;
  with_assets.add("assets");
  EXPECT_EQ(classify_page_origin(c.url, empty).is_local(), c.local_with_empty_table);
  EXPECT_EQ(classify_page_origin(c.url, with_assets).is_local(), c.local_with_extra_scheme);
}

// A host "<name>.localhost" is local over http or https, on any port, when the name is "shell" or
// is in the scheme table. The whole host has to match, so "myshell.localhost" and
// "shell.localhost.example.org" stay remote, and so does a matching host under ftp or ws.
INSTANTIATE_TEST_SUITE_P(
    Origins, PageOriginTest,
    testing::Values(
        OriginCase{"WebApplication", page_url("https", "results.example.org"), false, false},
        OriginCase{"LocalHttp", page_url("http", "shell.localhost"), true, true},
        OriginCase{"LocalHttps", page_url("https", "shell.localhost"), true, true},
        OriginCase{"LocalHttpAnyPort", page_url("http", "shell.localhost", 8080), true, true},
        OriginCase{"LocalHttpsAnyPort", page_url("https", "shell.localhost", 1), true, true},
        OriginCase{"OtherSchemeAtLocalHost", page_url("ftp", "shell.localhost"), false, false},
        // WebKitGTK serves the scheme itself, so its local pages are at shell://localhost.
        OriginCase{"CanonicalShellForm", page_url("shell", "localhost"), true, true},
        OriginCase{"ShellSchemeOtherHost", page_url("shell", "example.org"), false, false},
        OriginCase{"PlainLocalhost", page_url("http", "localhost"), false, false},
        OriginCase{"SuffixOfLocalHost", page_url("http", "myshell.localhost"), false, false},
        OriginCase{"LocalHostAsPrefix", page_url("https", "shell.localhost.example.org"), false,
                   false},
        OriginCase{"NameNotInSchemeTable", page_url("http", "other.localhost"), false, false},
        OriginCase{"NameInSchemeTable", page_url("http", "assets.localhost"), false, true},
        OriginCase{"NameInSchemeTableHttps", page_url("https", "assets.localhost", 9), false, true},
        OriginCase{"NameInSchemeTableOtherScheme", page_url("ws", "assets.localhost"), false,
                   false},
        OriginCase{"SchemeNameAloneIsNoHost", page_url("http", "assets"), false, false},
        OriginCase{"IpAddress", page_url("http", "127.0.0.1", 80, HostType::kIpv4), false, false}),
    CaseNames(&OriginCase::name));

TEST(PageOriginTest, ParsedPageUrls) {
  AdditionalSchemeTable schemes;
  schemes.add("assets");
  const struct {
    const char* url;
    bool local;
  } cases[] = {{"HTTPS://Shell.LocalHost:443/index.html", true},
               {"http://shell.localhost:80", true},
               {"http://shell.localhost:5173/a?b#c", true},
               {"https://assets.localhost/x", true},
               {"https://results.example.org/?desktop=1", false},
               {"http://127.0.0.1:8080/", false},
               {"shell://localhost/index.html", true},
               {"about:blank", false}};
  for (const auto& c : cases) {
    const auto url = parse_url(c.url);
    // Ends the test here, because the next line dereferences url.
    ASSERT_TRUE(url.has_value()) << c.url;
    EXPECT_EQ(classify_page_origin(*url, schemes).is_local(), c.local) << c.url;
  }
}

TEST(PageOriginTest, RemoteCarriesThePageUrl) {
  const Url url = page_url("https", "results.example.org");
  // The scheme table is a temporary that is gone after this line, yet origin is read below, so an
  // origin must not depend on the table.
  const PageOrigin origin = classify_page_origin(url, AdditionalSchemeTable{});
  ASSERT_FALSE(origin.is_local());
  // Compares addresses, not contents: the origin refers to the caller's Url, which therefore has
  // to outlive it.
  EXPECT_EQ(&origin.url(), &url);
}

}  // namespace
}  // namespace quillmere
