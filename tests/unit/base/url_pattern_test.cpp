#include "base/url_pattern/url_pattern.h"
#include "base/error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "unit/base/wpt_json.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

using nlohmann::json;

// Conformance cases this implementation does not pass, each with the reason. The test fails
// if a listed case starts passing (so the list stays true) or an unlisted case fails.
enum class Gap {
  // A dictionary with a separate base URL, or options before the base URL: the script
  // binding refuses these before any pattern is parsed; this API has no such form.
  kArgumentShape,
  // "v"-mode class set operations ([[a-z]--a], [\d&&[0-1]]), which std::regex lacks: such
  // groups are refused.
  kVFlagSets,
  // A non-ASCII hostname ("café.com") needs IDNA mapping, which the URL parser refuses.
  kIdnaHostname,
  // Port pattern "80 " is expected to read as the default port of "http"; it canonicalises to
  // "80" here, as the port literal is canonicalised without the protocol.
  kPortTrailingSpace,
  // "https://{sub.}?example{.com/}foo" is expected to be refused; the hostname literal
  // "example.com/foo" is cut at "/" as the URL parser's hostname state does.
  kHostnameCutAtSlash,
};

// Keys are zero-based positions in the JSON array, so adding or removing a case there shifts the
// key of each later one. The Gap value only labels the report: the test asks that a listed case
// fails, not that it fails for the stated reason.
const std::map<int, Gap> kGaps = {
    {152, Gap::kIdnaHostname},        // {hostname: "xn--caf-dma.com"} vs "café.com"
    {153, Gap::kIdnaHostname},        // {hostname: "café.com"}
    {157, Gap::kPortTrailingSpace},   // {protocol: "http", port: "80 "}
    {222, Gap::kHostnameCutAtSlash},  // "https://{sub.}?example{.com/}foo"
    {268, Gap::kArgumentShape},       // [{pathname: "/foo"}, "https://example.com"]
    {332, Gap::kArgumentShape},       // ["/foo?bar#baz", {ignoreCase: true}, "https://..."]
    {336, Gap::kVFlagSets},           // "/([[a-z]--a])"
    {337, Gap::kVFlagSets},           // "/([[a-z]--a])"
    {338, Gap::kVFlagSets},           // "/([\\d&&[0-1]])"
    {339, Gap::kVFlagSets},           // "/([\\d&&[0-1]])"
};

const char* gap_name(Gap gap) {
  switch (gap) {
    case Gap::kArgumentShape:
      return "argument shape not expressible in this API";
    case Gap::kVFlagSets:
      return "v-mode class set operations";
    case Gap::kIdnaHostname:
      return "non-ASCII hostname needs IDNA";
    case Gap::kPortTrailingSpace:
      return "port pattern with a trailing space";
    case Gap::kHostnameCutAtSlash:
      return "hostname literal cut at '/'";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new enumerator lacks a text.
  return "";
}

// An absent key and a non-string value both give nullopt, which is not the same as a key holding
// "": that one gives a present, empty string.
std::optional<std::string> member(const json& object, const char* name) {
  if (!object.contains(name) || !object.at(name).is_string()) return std::nullopt;
  return object.at(name).get<std::string>();
}

// Serves both pattern dictionaries and match inputs. The keys are spelled as in the script
// dictionary, hence "baseURL" for base_url.
UrlPatternInit init_from(const json& object) {
  UrlPatternInit init;
  init.protocol = member(object, "protocol");
  init.username = member(object, "username");
  init.password = member(object, "password");
  init.hostname = member(object, "hostname");
  init.port = member(object, "port");
  init.pathname = member(object, "pathname");
  init.search = member(object, "search");
  init.hash = member(object, "hash");
  init.base_url = member(object, "baseURL");
  return init;
}

// Builds the pattern as the script constructor would from its arguments; none for argument
// shapes this API has no form for.
std::optional<Result<UrlPattern>> construct(const json& args) {
  if (args.empty()) return UrlPattern::parse(UrlPatternInit{});
  const json& input = args[0];
  UrlPatternOptions options;
  std::optional<std::string> base;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].is_string() && i == 1) {
      base = args[i].get<std::string>();
    } else if (args[i].is_object() && i == args.size() - 1) {
      options.ignore_case = args[i].value("ignoreCase", false);
    } else {
      return std::nullopt;
    }
  }
  if (input.is_object()) {
    if (base) return std::nullopt;
    return UrlPattern::parse(init_from(input), options);
  }
  return UrlPattern::parse(input.get<std::string>(), base, options);
}

// The two optionals mean different things: the outer one is empty when this API has no form for
// the inputs, the inner one when the pattern does not match. run_case tests them in that order.
std::optional<std::optional<UrlPatternResult>> exec(const UrlPattern& pattern, const json& inputs) {
  // No inputs are matched as an empty dictionary, as construct does for missing arguments.
  if (inputs.empty()) return pattern.exec(UrlPatternInit{});
  if (inputs[0].is_object()) {
    if (inputs.size() > 1) return std::nullopt;
    return pattern.exec(init_from(inputs[0]));
  }
  if (inputs.size() > 1)
    return pattern.exec(inputs[0].get<std::string>(), inputs[1].get<std::string>());
  return pattern.exec(inputs[0].get<std::string>());
}

// Ties each JSON key to its enumerator. Both check_pattern_texts and run_case walk this table, so
// a component dropped from it would no longer be checked by either.
constexpr std::pair<const char*, UrlPatternComponent> kComponents[] = {
    {"protocol", UrlPatternComponent::kProtocol}, {"username", UrlPatternComponent::kUsername},
    {"password", UrlPatternComponent::kPassword}, {"hostname", UrlPatternComponent::kHostname},
    {"port", UrlPatternComponent::kPort},         {"pathname", UrlPatternComponent::kPathname},
    {"search", UrlPatternComponent::kSearch},     {"hash", UrlPatternComponent::kHash}};

// Tells an expected empty component from a wildcard one. It decides two defaults: pattern text ""
// instead of "*", and no group "0" in the match. A case without the list has no such component.
bool exactly_empty(const json& test, const std::string& name) {
  if (!test.contains("exactly_empty_components")) return false;
  const json& list = test.at("exactly_empty_components");
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The component a URL getter reports, without its delimiter.
std::string url_component(const Url& url, const std::string& name) {
  if (name == "protocol") return url.scheme;
  if (name == "hostname") return url.host.value_or("");
  if (name == "port") return url.port ? std::to_string(*url.port) : "";
  if (name == "pathname") return url.path;
  if (name == "search") return url.query.value_or("");
  // Only "hash" gets here, as the caller passes names from its order list, which leaves out the
  // credentials.
  return url.fragment.value_or("");
}

// Each component's pattern text, defaulting as the web-platform-tests harness does: empty
// when listed so; as written in the pattern dictionary; "*" when an earlier component is
// written there; the base URL's value (not for credentials); else "*".
std::string check_pattern_texts(const json& test, const UrlPattern& pattern) {
  if (!test.contains("expected_obj")) return "";
  // run_case has returned already when this value is "error", so what is left is looked up by
  // component name.
  const json& expected = test.at("expected_obj");
  const json& args = test.at("pattern");
  const json* dict = !args.empty() && args[0].is_object() ? &args[0] : nullptr;
  // Stays empty when there is no base or it does not parse; the components it would have supplied
  // then default to "*".
  std::optional<Url> base;
  if (dict && dict->contains("baseURL")) {
    if (auto parsed = parse_url(dict->at("baseURL").get<std::string>())) base = *parsed;
  } else if (args.size() > 1 && args[1].is_string()) {
    if (auto parsed = parse_url(args[1].get<std::string>())) base = *parsed;
  }
  // Order in which components inherit from a base. Username and password are missing, so their
  // position is end() and the base branch below passes them over.
  const std::vector<std::string> order = {"protocol", "hostname", "port",
                                          "pathname", "search",   "hash"};
  for (const auto& [name_text, id] : kComponents) {
    const std::string name = name_text;
    std::string want = "*";
    const auto position = std::find(order.begin(), order.end(), name);
    const bool earlier_given =
        dict && std::any_of(order.begin(), position,
                            [&](const std::string& earlier) { return dict->contains(earlier); });
    // The branch order is the precedence: a text given by the case wins over the defaults, and the
    // base is asked only when nothing more specific applies.
    if (expected.contains(name)) {
      want = expected.at(name).get<std::string>();
    } else if (exactly_empty(test, name)) {
      want = "";
    } else if (dict && dict->contains(name)) {
      want = dict->at(name).get<std::string>();
    } else if (earlier_given) {
      want = "*";
    } else if (base && position != order.end()) {
      want = url_component(*base, name);
    }
    if (pattern.component_pattern(id) != want) {
      return name + " pattern " + pattern.component_pattern(id) + ", expected " + want;
    }
  }
  return "";
}

// Returns a reference into r, so the result has to outlive its use. Names come from kComponents,
// which leaves "hash" for the last line.
const UrlPatternComponentResult& component(const UrlPatternResult& r, const std::string& name) {
  if (name == "protocol") return r.protocol;
  if (name == "username") return r.username;
  if (name == "password") return r.password;
  if (name == "hostname") return r.hostname;
  if (name == "port") return r.port;
  if (name == "pathname") return r.pathname;
  if (name == "search") return r.search;
  return r.hash;
}

// Runs one case; the text says what went wrong, empty when it passed.
std::string run_case(const json& test) {
  auto pattern = construct(test.at("pattern"));
  if (!pattern) return "unexpressible constructor arguments";
  const bool expect_error = test.contains("expected_obj") && test.at("expected_obj") == "error";
  if (expect_error) return pattern->has_value() ? "constructed, expected an error" : "";
  if (!pattern->has_value()) return "construction failed: " + pattern->error().message;
  if (auto texts = check_pattern_texts(test, **pattern); !texts.empty()) return texts;
  if (!test.contains("inputs")) return "";
  const json& expected = test.at("expected_match");
  auto result = exec(**pattern, test.at("inputs"));
  if (!result) return expected == "error" ? "" : "unexpressible inputs";
  if (expected == "error") return "expected an error for the inputs";
  if (expected.is_null()) return result->has_value() ? "matched, expected no match" : "";
  if (!result->has_value()) return "no match, expected a match";
  for (const auto& [name_text, id] : kComponents) {
    const std::string name = name_text;
    // Components the case leaves out matched the empty string (as group "0" of a "*").
    json value = {{"input", ""}, {"groups", json::object()}};
    if (!exactly_empty(test, name)) value["groups"]["0"] = "";
    if (expected.contains(name)) value = expected.at(name);
    const auto& actual = component(**result, name);
    if (value.contains("input") && actual.input != value.at("input").get<std::string>()) {
      return name + " input " + actual.input;
    }
    if (!value.contains("groups")) continue;
    for (const auto& [group, group_value] : value.at("groups").items()) {
      const auto found = std::find_if(actual.groups.begin(), actual.groups.end(),
                                      [&](const auto& g) { return g.first == group; });
      if (found == actual.groups.end()) return name + " lacks group " + group;
      const std::optional<std::string> want =
          group_value.is_null() ? std::nullopt : std::optional(group_value.get<std::string>());
      if (found->second != want) {
        return name + " group " + group + " = " + found->second.value_or("(none)");
      }
    }
  }
  return "";
}

TEST(UrlPatternConformance, WptUrlPatternTestData) {
  const auto data = testing::read_wpt_json(QUILLMERE_TESTDATA_DIR "/wpt/urlpatterntestdata.json");
  ASSERT_TRUE(data.is_array());
  int passed = 0;
  std::map<Gap, int> gap_counts;
  for (std::size_t index = 0; index < data.size(); ++index) {
    const json& test = data[index];
    const std::string failure = run_case(test);
    // Listed cases are still run, since only a run can show that a gap has closed. They are
    // tallied by gap and kept out of the passed count.
    const auto gap = kGaps.find(static_cast<int>(index));
    if (gap != kGaps.end()) {
      EXPECT_FALSE(failure.empty()) << "case " << index << " is listed as '"
                                    << gap_name(gap->second) << "' but passes: " << test.dump();
      ++gap_counts[gap->second];
      continue;
    }
    EXPECT_TRUE(failure.empty()) << "case " << index << ": " << failure << "\n  " << test.dump();
    if (failure.empty()) ++passed;
  }
  std::printf("passed %d of %zu\n", passed, data.size());
  for (const auto& [gap, count] : gap_counts)
    std::printf("  not run (%s): %d\n", gap_name(gap), count);
  // With an empty array the loop would check nothing and the test would succeed; this makes it
  // fail.
  EXPECT_GT(passed, 0);
}

struct PageCase {
  const char* pattern;
  const char* url;
  bool matches;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.pattern), std::string_view(c.url), c.matches));
}

class UrlPatternPage : public ::testing::TestWithParam<PageCase> {};

// The access list's use: a pattern string tested against an absolute page URL.
TEST_P(UrlPatternPage, TestsWholeUrl) {
  const auto pattern = UrlPattern::parse(GetParam().pattern);
  ASSERT_TRUE(pattern) << pattern.error().message;
  const auto url = parse_url(GetParam().url);
  ASSERT_TRUE(url) << url.error().message;
  EXPECT_EQ(pattern->test(*url), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, UrlPatternPage,
    ::testing::Values(PageCase{"https://*.example.com/app/*", "https://a.example.com/app/x", true},
                      PageCase{"https://*.example.com/app/*", "https://example.com/app/x", false},
                      PageCase{"https://*.example.com/app/*", "http://a.example.com/app/x", false},
                      PageCase{"https://example.com/*", "https://example.com:443/", true},
                      PageCase{"https://example.com/*", "https://example.com:8443/", false},
                      PageCase{"https://example.com/*", "https://u:p@example.com/", true},
                      PageCase{"https://example.com/:id(\\d+)", "https://example.com/42", true},
                      PageCase{"https://example.com/:id(\\d+)", "https://example.com/4x", false},
                      PageCase{"http{s}?://localhost:*/*", "http://localhost:1430/a?b#c", true},
                      PageCase{"https://example.com/a/b", "https://example.com/a/./b", true},
                      PageCase{"*://*/*", "data:text/plain,x", false}),
    CaseNames(&PageCase::pattern, &PageCase::url));

TEST(UrlPattern, RelativePatternUsesBase) {
  const auto pattern = UrlPattern::parse("/docs/*", "https://example.com/app/");
  ASSERT_TRUE(pattern) << pattern.error().message;
  EXPECT_TRUE(pattern->test(*parse_url("https://example.com/docs/a")));
  EXPECT_FALSE(pattern->test(*parse_url("https://other.com/docs/a")));
  EXPECT_FALSE(UrlPattern::parse("/docs/*"));
}

// In order: a name used twice, an unclosed group, an unclosed brace, a named capture inside an
// expression, and a colon with no name after it.
TEST(UrlPattern, RefusesMalformedPatterns) {
  for (const char* bad : {"https://example.com/:a/:a", "https://example.com/(", "https://a.com/{x",
                          "https://example.com/(?<n>x)", "https://example.com/:"}) {
    EXPECT_FALSE(UrlPattern::parse(bad)) << bad;
  }
}

TEST(UrlPattern, ExecReportsGroups) {
  const auto pattern = UrlPattern::parse("https://:sub.example.com/:path*");
  ASSERT_TRUE(pattern) << pattern.error().message;
  const auto result = pattern->exec(*parse_url("https://api.example.com/a/b"));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->hostname.groups.size(), 1u);
  EXPECT_EQ(result->hostname.groups[0].second, "api");
  ASSERT_EQ(result->pathname.groups.size(), 1u);
  EXPECT_EQ(result->pathname.groups[0].second, "a/b");
}

TEST(UrlPattern, IgnoreCaseAppliesToPathname) {
  const auto pattern =
      UrlPattern::parse("https://example.com/App", std::nullopt, {.ignore_case = true});
  ASSERT_TRUE(pattern) << pattern.error().message;
  EXPECT_TRUE(pattern->test(*parse_url("https://example.com/aPP")));
  const auto exact = UrlPattern::parse("https://example.com/App");
  EXPECT_FALSE(exact->test(*parse_url("https://example.com/aPP")));
}

struct RegexpCase {
  const char* pattern;
  const char* path;
  bool matches;
};

void PrintTo(const RegexpCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.pattern), std::string_view(c.path), c.matches));
}

class UrlPatternRegexp : public ::testing::TestWithParam<RegexpCase> {};

// Group expressions run on the pattern's own engine; these pin the syntax it accepts.
TEST_P(UrlPatternRegexp, MatchesPathname) {
  UrlPatternInit init;
  init.pathname = GetParam().pattern;
  const auto pattern = UrlPattern::parse(init);
  ASSERT_TRUE(pattern) << pattern.error().message;
  EXPECT_EQ(pattern->test(*parse_url(std::string("https://a.test") + GetParam().path)),
            GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Syntax, UrlPatternRegexp,
                         ::testing::Values(RegexpCase{"/(\\d{2,3})", "/123", true},
                                           RegexpCase{"/(\\d{2,3})", "/1234", false},
                                           RegexpCase{"/([a-c]+|x\\.y)", "/x.y", true},
                                           RegexpCase{"/([^/]*?)/:rest", "/a/b", true},
                                           RegexpCase{"/((?:ab)+)", "/ababab", true},
                                           RegexpCase{"/((?:ab)+)", "/aba", false},
                                           RegexpCase{"/(\\w+\\b)", "/abc", true},
                                           RegexpCase{"/(\\u0041|\\x42)", "/B", true}),
                         CaseNames(&RegexpCase::pattern, &RegexpCase::path));

// In order: lookahead, a Unicode property class, a range whose upper bound is below its lower one,
// an unknown escape, a doubled quantifier, and a bracket that closes nothing.
TEST(UrlPattern, RefusesExpressionsOutsideTheSupportedSyntax) {
  for (const char* bad : {"/(a(?=b))", "/(\\p{L})", "/(a{2,1})", "/(\\m)", "/(a**)", "/(])"}) {
    UrlPatternInit init;
    init.pathname = bad;
    EXPECT_FALSE(UrlPattern::parse(init)) << bad;
  }
}

TEST(UrlPattern, LongUrlsDoNotExhaustTheStack) {
  std::string url = "https://a.test";
  for (int i = 0; i < 200000; ++i) url += "/a";
  const auto parsed = parse_url(url);
  ASSERT_TRUE(parsed);
  for (const char* text :
       {"https://a.test/:seg+", "https://a.test/(.+)", "https://a.test/(a|/)*"}) {
    const auto pattern = UrlPattern::parse(text);
    ASSERT_TRUE(pattern) << pattern.error().message;
    EXPECT_TRUE(pattern->test(*parsed)) << text;
  }
}

}  // namespace
}  // namespace quillmere
