// Grants with remote execution contexts, through the real URL and URL Pattern code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "access/access_authority.h"
#include "base/url/url.h"
#include "decision_harness.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

using namespace testing_decision;

// A text that does not parse marks the test as failed and yields an empty Url, so the caller can
// go on without reading an empty result.
Url url(std::string_view text) {
  auto parsed = parse_url(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(Url{});
}

// Compiles a pattern into a remote context. EXPECT is used because ASSERT returns without a value,
// which a function with a result cannot do; after a failure the caller gets a default context.
ExecutionContext remote(std::string_view pattern) {
  auto context = ExecutionContext::remote(pattern);
  EXPECT_TRUE(context.has_value()) << pattern << ": " << (context ? "" : context.error().message);
  return context ? std::move(*context) : ExecutionContext{};
}

struct PatternCase {
  const char* pattern;
  const char* page;
  bool matches;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.pattern), std::string_view(c.page), c.matches));
}

class RemoteContextTest : public testing::TestWithParam<PatternCase> {};

TEST_P(RemoteContextTest, MatchesThePageUrlAsAWhole) {
  const PatternCase& c = GetParam();
  const ExecutionContext context = remote(c.pattern);
  ASSERT_EQ(context.kind, ExecutionContext::Kind::kRemote);
  EXPECT_EQ(context.url_pattern, c.pattern);
  // The next check calls the matcher, so the test stops here if none is set.
  ASSERT_TRUE(context.matches_url);
  EXPECT_EQ(context.matches_url(url(c.page)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RemoteContextTest,
    testing::Values(
        PatternCase{"https://app.example.org/*", "https://app.example.org/", true},
        PatternCase{"https://app.example.org/*", "https://app.example.org/results?desktop=1", true},
        PatternCase{"https://app.example.org/*", "http://app.example.org/", false},
        PatternCase{"https://app.example.org/*", "https://app.example.org:8443/", false},
        PatternCase{"https://app.example.org/*", "https://other.example.org/", false},
        PatternCase{"https://*.example.org/*", "https://a.b.example.org/x", true},
        PatternCase{"https://*.example.org/*", "https://example.org.evil.test/", false},
        PatternCase{"https://app.example.org/admin/*", "https://app.example.org/", false}),
    CaseNames(&PatternCase::pattern, &PatternCase::page));

// The group opened by "(" is never closed, so the pattern cannot compile.
TEST(RemoteContextTest, InvalidPatternIsAnError) {
  EXPECT_FALSE(ExecutionContext::remote("https://app.example.org/(").has_value());
}

TEST(RemoteGrantTest, DecisionFollowsRemotePatterns) {
  GrantTable table;
  table.allowed["plugin:window|set_title"] = {
      GrantEntry{.context = remote("https://*.example.org/*"), .window_labels = {"main"}}};
  // This host also fits the allowed pattern above, so only the denial keeps it out. It names no
  // window label and still applies to "main".
  table.denied["plugin:window|set_title"] = {
      GrantEntry{.context = remote("https://blocked.example.org/*")}};
  DecisionHarness harness(std::move(table));

  AnswerLog log = harness.call("plugin:window|set_title", url("https://app.example.org"));
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, "\"set_title\"");

  // Each page is refused for its own reason, but with the same answer text: the first is denied,
  // the second fits no pattern, and the third is local while the only allowed entry is remote.
  for (const char* page :
       {"https://blocked.example.org", "https://app.example.com", "http://shell.localhost"}) {
    log = harness.call("plugin:window|set_title", url(page));
    ASSERT_EQ(log.answers.size(), 1u) << page;
    EXPECT_EQ(log.answers[0].json, error_json("Command plugin:window|set_title not allowed by ACL"))
        << page;
  }
  // The page fits, but the window label does not. The web view label is still "main", which does
  // not help because the entry lists no web view pattern.
  log = harness.call("plugin:window|set_title", url("https://app.example.org"), kHostKey, "other");
  EXPECT_EQ(log.answers.at(0).json,
            error_json("Command plugin:window|set_title not allowed by ACL"));
  // Of the five calls only the first got through; a refused call must never reach the group.
  EXPECT_EQ(harness.core.at("window")->handled.size(), 1u);
}

}  // namespace
}  // namespace quillmere
