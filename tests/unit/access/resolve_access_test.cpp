/*
 * Checks how resolve_access picks the grants for a command key, a window label, a web view label
 * and a page origin. The tests fill small tables through the entry and remote_host helpers and
 * give the entries scope ids, which scopes reads back to show which were chosen and in what order.
 * A denial whose context fits the page ends the matter; otherwise the allowed entries are filtered
 * by context and labels, and no match gives an absent result. The last test asks the same through
 * AccessAuthority, which takes over a table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "access/access_authority.h"
#include "test_urls.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

using testing_urls::page_url;

constexpr char kKey[] = "plugin:window|set_title";

// A remote context that accepts pages of one host, standing in for a compiled URL pattern.
ExecutionContext remote_host(std::string host) {
  // The matcher keeps its own copy of host, so it works after this function returns. It compares
  // the host alone; the scheme and path in url_pattern have no effect here.
  return ExecutionContext{.kind = ExecutionContext::Kind::kRemote,
                          .url_pattern = "https://" + host + "/*",
                          .matches_url = [host](const Url& url) { return url.host == host; }};
}

GrantEntry entry(ExecutionContext context, std::vector<std::string> windows,
                 std::vector<std::string> webviews, std::optional<std::uint64_t> scope) {
  return GrantEntry{.context = std::move(context),
                    .window_labels = std::move(windows),
                    .webview_labels = std::move(webviews),
                    .scope_id = scope};
}

// The scope ids of a result in order, or nothing when it is absent.
std::optional<std::vector<std::uint64_t>> scopes(const std::optional<AccessResult>& result) {
  if (!result) return std::nullopt;
  std::vector<std::uint64_t> ids;
  // An entry without a scope id shows up as 0, so the allowed entries in these tests carry other
  // ids. The result holds pointers, so the entries must still exist when it is read.
  for (const GrantEntry* e : *result) ids.push_back(e->scope_id.value_or(0));
  return ids;
}

using Ids = std::vector<std::uint64_t>;

// These live for the whole run, so a remote origin that refers to one of them stays valid.
const Url kApp = page_url("https", "app.example.org");
const Url kOther = page_url("https", "other.example.org");

TEST(ResolveAccessTest, EmptyTableFindsNothing) {
  const GrantTable table = build_grant_table();
  EXPECT_TRUE(table.allowed.empty() && table.denied.empty() && table.command_scopes.empty() &&
              table.global_scopes.empty());
  EXPECT_FALSE(table.has_app_manifest);
  for (const char* key : {"plugin:window|internal_toggle_maximize", "plugin:app|version", ""}) {
    EXPECT_FALSE(resolve_access(table, key, "main", "main", PageOrigin::local()));
    EXPECT_FALSE(resolve_access(table, key, "main", "main", PageOrigin::remote(kApp)));
  }
}

TEST(ResolveAccessTest, DenialWinsWhateverTheLabels) {
  GrantTable table;
  table.allowed[kKey] = {entry(ExecutionContext::local(), {"main"}, {}, 1),
                         entry(remote_host("app.example.org"), {"main"}, {}, 2)};
  // Denied for one window label only, yet a denial applies to every window.
  table.denied[kKey] = {entry(ExecutionContext::local(), {"settings"}, {"settings"}, 9)};
  // Entry 1 fits window "main", but the denial removes it although neither of its "settings"
  // labels fits this call.
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::local())), std::nullopt);
  // The local denial does not touch remote pages.
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kApp))), Ids{2});
}

// The "*" window patterns leave the decision to the page alone. Both hosts have an allowed entry,
// so the refusal of kOther can only come from the denial.
TEST(ResolveAccessTest, RemoteDenialOnlyForMatchingPages) {
  GrantTable table;
  table.allowed[kKey] = {entry(remote_host("app.example.org"), {"*"}, {}, 1),
                         entry(remote_host("other.example.org"), {"*"}, {}, 2)};
  table.denied[kKey] = {entry(remote_host("other.example.org"), {}, {}, std::nullopt)};
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kApp))), Ids{1});
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kOther))),
            std::nullopt);
  // Absent because both allowed entries are remote, not because of the denial.
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::local())), std::nullopt);
}

TEST(ResolveAccessTest, SelectsMatchingEntriesInStoredOrder) {
  GrantTable table;
  table.allowed[kKey] = {
      entry(ExecutionContext::local(), {"main"}, {}, 1),
      entry(remote_host("app.example.org"), {"main"}, {}, 2),
      entry(ExecutionContext::local(), {"other"}, {}, 3),
      entry(ExecutionContext::local(), {}, {"main"}, 4),  // by web view label
      entry(ExecutionContext::local(), {"x", "main"}, {"y"}, 5),
      entry(ExecutionContext::local(), {}, {}, 6),  // no label pattern: matches nothing
  };
  // A fit in either label list is enough: entry 4 comes in by web view without any window pattern,
  // and entry 5 by window although its web view pattern "y" fails. Entry 2 is remote and entry 3
  // names another window.
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::local())),
            (Ids{1, 4, 5}));
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kApp))), Ids{2});
  EXPECT_EQ(scopes(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kOther))),
            std::nullopt);
  // With the web view label "none", entry 4 drops out too and only entry 3 is left.
  EXPECT_EQ(scopes(resolve_access(table, kKey, "other", "none", PageOrigin::local())), Ids{3});
  EXPECT_EQ(scopes(resolve_access(table, kKey, "none", "none", PageOrigin::local())), std::nullopt);
}

// Nothing is trimmed, case-folded or matched by prefix. The key with "|x" at its end splits into
// the same group and command as kKey, but it is a different key here and gets no grant.
TEST(ResolveAccessTest, LookupIsByExactKey) {
  GrantTable table;
  table.allowed[kKey] = {entry(ExecutionContext::local(), {"*"}, {}, 1)};
  for (const char* key : {"plugin:window|set_title ", "plugin:window|Set_title",
                          "plugin:window|set_title|x", "plugin:window|set_titl"}) {
    EXPECT_FALSE(resolve_access(table, key, "main", "main", PageOrigin::local())) << key;
  }
}

// A remote context whose matcher was never set must grant nothing, rather than every page. The "*"
// in both label lists rules out the labels as the cause.
TEST(ResolveAccessTest, RemoteContextWithoutMatcherMatchesNoPage) {
  GrantTable table;
  table.allowed[kKey] = {
      entry(ExecutionContext{.kind = ExecutionContext::Kind::kRemote}, {"*"}, {"*"}, 1)};
  EXPECT_FALSE(resolve_access(table, kKey, "main", "main", PageOrigin::remote(kApp)));
  EXPECT_FALSE(resolve_access(table, kKey, "main", "main", PageOrigin::local()));
}

struct LabelCase {
  const char* pattern;
  const char* label;
  bool granted;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.pattern), std::string_view(c.label), c.granted));
}

class LabelPatternTest : public testing::TestWithParam<LabelCase> {};

// Tries the pattern once as a window pattern and once as a web view pattern. The other list is
// empty and so cannot grant anything, which leaves the pattern under test to decide.
TEST_P(LabelPatternTest, WindowAndWebviewPatternsAreGlobs) {
  const LabelCase& c = GetParam();
  GrantTable by_window;
  by_window.allowed[kKey] = {entry(ExecutionContext::local(), {c.pattern}, {}, 1)};
  GrantTable by_webview;
  by_webview.allowed[kKey] = {entry(ExecutionContext::local(), {}, {c.pattern}, 1)};
  EXPECT_EQ(resolve_access(by_window, kKey, c.label, "-", PageOrigin::local()).has_value(),
            c.granted);
  EXPECT_EQ(resolve_access(by_webview, kKey, "-", c.label, PageOrigin::local()).has_value(),
            c.granted);
}

// A pattern has to cover the whole label, case included: "main" refuses "main-2" and "Main". "?"
// takes exactly one character, while "*" also runs across "/", so "doc*" fits "doc/a/b". A leading
// dot gets no special treatment, unlike in shell file name expansion.
INSTANTIATE_TEST_SUITE_P(
    Globs, LabelPatternTest,
    testing::Values(LabelCase{"main", "main", true}, LabelCase{"main", "Main", false},
                    LabelCase{"main", "main-2", false}, LabelCase{"editor-?", "editor-1", true},
                    LabelCase{"editor-?", "editor-12", false}, LabelCase{"doc*", "doc/a/b", true},
                    LabelCase{"*/preview", "doc/x/preview", true}, LabelCase{"w[0-3]", "w2", true},
                    LabelCase{"w[0-3]", "w4", false}, LabelCase{"w[!0-3]", "w4", true},
                    LabelCase{"w[!0-3]", "w2", false}, LabelCase{"*", ".hidden", true},
                    LabelCase{"?hidden", ".hidden", true}, LabelCase{"[.]x", ".x", true}),
    CaseNames(&LabelCase::pattern, &LabelCase::label));

TEST(AccessAuthorityTest, KeepsCatalogueAndAnswersThroughItsLock) {
  GrantTable table;
  table.has_app_manifest = true;
  table.allowed[kKey] = {entry(ExecutionContext::local(), {"main"}, {}, 1)};
  AccessAuthority authority(build_access_catalogue(), std::move(table));
  // Moving before the first query shows that the flag, the catalogue and the grants all travel
  // with the authority.
  AccessAuthority moved = std::move(authority);
  EXPECT_TRUE(moved.has_app_manifest());
  // The count follows build_access_catalogue and has to change along with the number of entries it
  // returns.
  EXPECT_EQ(moved.catalogue().size(), 10u);
  // Web view "x" fits nothing, so the grant comes from the window label alone.
  EXPECT_EQ(scopes(moved.resolve_access(kKey, "main", "x", PageOrigin::local())), Ids{1});
  EXPECT_FALSE(moved.resolve_access(kKey, "main", "x", PageOrigin::remote(kApp)));
}

}  // namespace
}  // namespace quillmere
