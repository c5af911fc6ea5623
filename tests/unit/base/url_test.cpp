/*
 * Runs parse_url over the web-platform-tests URL data, then over short hand-written cases for host
 * kinds, ports, queries, opaque paths, relative references and malformed bytes. The data-driven
 * test turns a parsed Url into the members a script sees on a URL object, with small helpers
 * putting back the delimiters the struct leaves out, and compares them with what the case lists. A
 * refusal that mapping of international host names could explain counts as skipped, not failed.
 * The hand-written tests pin down what that comparison flattens, such as a missing query against
 * an empty one.
 */
#include "base/url/url.h"
#include "base/error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "unit/base/wpt_json.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

constexpr std::string_view kUnsupportedHost = "unsupported host";

// An absent query and an empty one both give "", as the URL API's search does, so `/p` and `/p?`
// look alike here and differ only in href.
std::string search_of(const Url& url) {
  return url.query && !url.query->empty() ? "?" + *url.query : "";
}
std::string hash_of(const Url& url) {
  return url.fragment && !url.fragment->empty() ? "#" + *url.fragment : "";
}
std::string port_of(const Url& url) { return url.port ? std::to_string(*url.port) : ""; }

// A refusal for want of IDNA mapping is only acceptable for input with a non-ASCII or
// percent-encoded host candidate.
bool may_need_idna(const std::string& input) {
  // The byte has to be unsigned: where plain char is signed, 0xC3 would be negative and would fail
  // the test against 0x80.
  for (unsigned char c : input) {
    if (c >= 0x80 || c == '%') return true;
  }
  return false;
}

TEST(UrlConformance, WptUrlTestData) {
  const auto data = testing::read_wpt_json(QUILLMERE_TESTDATA_DIR "/wpt/urltestdata.json");
  // The reader gives a discarded value rather than throwing on text that does not parse, and a
  // file that cannot be opened reads as empty text. Neither is an array, so both stop the test
  // here.
  ASSERT_TRUE(data.is_array());
  int passed = 0;
  int skipped = 0;
  for (std::size_t index = 0; index < data.size(); ++index) {
    const auto& test = data[index];
    if (!test.is_object()) continue;  // section comments
    const std::string input = test.at("input").get<std::string>();
    SCOPED_TRACE("case " + std::to_string(index) + ": " + test.dump());
    // Starts out refused, so a base that does not parse leaves the case refused without the input
    // being tried. That satisfies a case marked as a failure and fails one that is not.
    Result<Url> url = fail("base failed");
    if (test.contains("base") && !test.at("base").is_null()) {
      const auto base = parse_url(test.at("base").get<std::string>());
      if (base) url = parse_url(input, &*base);
    } else {
      url = parse_url(input);
    }
    // Here a refusal counts as passed whatever its message, so an unsupported host is not counted
    // as skipped when the case expects failure.
    if (test.value("failure", false)) {
      EXPECT_FALSE(url.has_value()) << "parsed as " << (url ? url->href : "");
      if (!url) ++passed;
      continue;
    }
    if (!url) {
      // The message alone is not enough: an input of plain ASCII without '%' is reported as a
      // failure. The check reads the whole input, so a '%' in the path is enough to allow the
      // skip.
      if (url.error().message == kUnsupportedHost && may_need_idna(input)) {
        ++skipped;
        std::printf("skipped (unsupported host): %s\n", input.c_str());
      } else {
        ADD_FAILURE() << "refused: " << url.error().message;
      }
      continue;
    }
    const auto host = url->host.value_or("");
    const std::string port = port_of(*url);
    const std::pair<const char*, std::string> fields[] = {
        {"href", url->href},
        {"protocol", url->scheme + ":"},
        {"username", url->username},
        {"password", url->password},
        {"host", port.empty() ? host : host + ":" + port},
        {"hostname", host},
        {"port", port},
        {"pathname", url->path},
        {"search", search_of(*url)},
        {"hash", hash_of(*url)},
        {"origin", url->origin()},
    };
    bool ok = true;
    for (const auto& [name, actual] : fields) {
      if (!test.contains(name)) continue;
      const std::string expected = test.at(name).get<std::string>();
      EXPECT_EQ(actual, expected) << name;
      ok = ok && actual == expected;
    }
    if (ok) ++passed;
  }
  std::printf("passed %d, skipped %d\n", passed, skipped);
  // Without this, data in which no case passed, such as an empty array, would let the test
  // succeed.
  EXPECT_GT(passed, 0);
}

struct HostCase {
  const char* input;
  HostType type;
  // nullopt means the URL has no host at all, which is different from the empty host of a file
  // URL.
  std::optional<std::string> host;
};

// HostType's enumerators, in their order.
constexpr std::string_view kHostTypeNames[] = {"domain", "IPv4", "IPv6", "opaque", "empty"};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const HostCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.input), kHostTypeNames[static_cast<int>(c.type)], c.host));
}

class UrlHostType : public ::testing::TestWithParam<HostCase> {};

TEST_P(UrlHostType, ParsesHostKind) {
  const auto url = parse_url(GetParam().input);
  ASSERT_TRUE(url) << url.error().message;
  EXPECT_EQ(url->host_type, GetParam().type);
  EXPECT_EQ(url->host, GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, UrlHostType,
    ::testing::Values(HostCase{"https://EXAMPLE.com./a", HostType::kDomain, "example.com."},
                      HostCase{"http://0x7f.1/", HostType::kIpv4, "127.0.0.1"},
                      HostCase{"http://[0:0:0:0:0:ffff:1.2.3.4]/", HostType::kIpv6,
                               "[::ffff:102:304]"},
                      HostCase{"sc://Ex%41mple/", HostType::kOpaque, "Ex%41mple"},
                      HostCase{"file:///etc/hosts", HostType::kEmpty, ""},
                      HostCase{"file://localhost/etc", HostType::kEmpty, ""},
                      HostCase{"mailto:a@b", HostType::kEmpty, std::nullopt}),
    CaseNames(&HostCase::input));

TEST(Url, DefaultPortIsNone) {
  const auto https = parse_url("https://a.test:443/");
  ASSERT_TRUE(https);
  EXPECT_EQ(https->port, std::nullopt);
  EXPECT_EQ(https->href, "https://a.test/");
  // 80 is the default of http, not of https, so it is kept and shows in the origin.
  const auto other = parse_url("https://a.test:80/");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->port, 80);
  EXPECT_EQ(other->origin(), "https://a.test:80");
}

TEST(Url, QueryAndFragmentHoldNoDelimiters) {
  const auto full = parse_url("http://a.test/p?x=1#top");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->query, "x=1");
  EXPECT_EQ(full->fragment, "top");
  const auto empty = parse_url("http://a.test/p?#");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->query, "");
  EXPECT_EQ(empty->fragment, "");
  const auto none = parse_url("http://a.test/p");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->query, std::nullopt);
  EXPECT_EQ(none->fragment, std::nullopt);
}

TEST(Url, OpaquePathAndOrigin) {
  const auto url = parse_url("data:text/plain,hi");
  ASSERT_TRUE(url);
  EXPECT_TRUE(url->has_opaque_path);
  EXPECT_EQ(url->path, "text/plain,hi");
  EXPECT_EQ(url->origin(), "null");
  EXPECT_FALSE(url->is_special());
}

TEST(Url, ResolvesAgainstBase) {
  const auto base = parse_url("https://app.test/a/b/c?q");
  ASSERT_TRUE(base);
  // The base's directory is /a/b/. `..` goes up to /a/, `%2e` counts as a single dot and stays
  // there, and `d` is added, giving /a/d. The bare '?' survives as an empty query and does not
  // bring back the base's `q`.
  const auto url = parse_url("../%2e/d?", &*base);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->href, "https://app.test/a/d?");
  EXPECT_FALSE(parse_url("../d"));
}

TEST(Url, InvalidUtf8BecomesReplacementCharacter) {
  // 0xC3 opens a two-byte sequence, but 0x28 cannot continue it, so 0xC3 alone becomes U+FFFD and
  // the '(' is kept. U+FFFD then appears percent-encoded as its three UTF-8 bytes.
  const auto url = parse_url("https://a.test/\xC3\x28?\xFF");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->path, "/%EF%BF%BD(");
  EXPECT_EQ(url->query, "%EF%BF%BD");
}

TEST(Url, NonAsciiDomainIsUnsupported) {
  // The c is written \x63 because a plain c after \xBC would be read as a further digit of that
  // escape.
  const auto url = parse_url("https://b\xC3\xBC\x63her.test/");
  ASSERT_FALSE(url);
  EXPECT_EQ(url.error().message, kUnsupportedHost);
  EXPECT_TRUE(parse_url("https://xn--bcher-kva.test/"));
}

}  // namespace
}  // namespace quillmere
