#include "base/semver.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

TEST(SemVer, ParsesTheProductVersion) {
  const auto version = parse_semver("0.1.1");
  ASSERT_TRUE(version.has_value()) << version.error().message;
  EXPECT_EQ(version->major, 0U);
  EXPECT_EQ(version->minor, 1U);
  EXPECT_EQ(version->patch, 1U);
  EXPECT_TRUE(version->pre_release.empty());
  EXPECT_TRUE(version->build.empty());
}

TEST(SemVer, SplitsPreReleaseAndBuildIdentifiers) {
  const auto version = parse_semver("1.0.0-alpha-a.b-c-somethinglong.0+build.1-aef.001");
  ASSERT_TRUE(version.has_value()) << version.error().message;
  EXPECT_EQ(version->pre_release, (std::vector<std::string>{"alpha-a", "b-c-somethinglong", "0"}));
  EXPECT_EQ(version->build, (std::vector<std::string>{"build", "1-aef", "001"}));
}

TEST(SemVer, ReadsTheLargest64BitNumbers) {
  const auto version = parse_semver("18446744073709551615.0.18446744073709551615");
  ASSERT_TRUE(version.has_value()) << version.error().message;
  EXPECT_EQ(version->major, UINT64_MAX);
  EXPECT_EQ(version->patch, UINT64_MAX);
}

class ValidSemVer : public testing::TestWithParam<std::string> {};

TEST_P(ValidSemVer, ParsesAndWritesBackTheSameText) {
  const auto version = parse_semver(GetParam());
  ASSERT_TRUE(version.has_value()) << version.error().message;
  EXPECT_EQ(to_string(*version), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, ValidSemVer,
                         testing::Values("0.0.4", "1.2.3", "10.20.30", "1.1.2-prerelease+meta",
                                         "1.1.2+meta", "1.1.2+meta-valid", "1.0.0-alpha.beta.1",
                                         "1.0.0-alpha0.valid", "1.0.0-alpha.0valid",
                                         "1.0.0-rc.1+build.1", "10.2.3-DEV-SNAPSHOT",
                                         "1.2.3----RC-SNAPSHOT.12.9.1--.12+788",
                                         "1.0.0+0.build.1-rc.10000aaa-kk-0.1", "1.0.0-0A.is.legal",
                                         "1.0.0-0", "1.0.0+001", "1.0.0-x.7.z.92",
                                         "1.0.0-99999999999999999999999"),
                         CaseNames());

struct InvalidCase {
  std::string text;
  // Compared in full, so a change of wording in the parser needs the same change here.
  std::string error;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const InvalidCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.text, c.error));
}

class InvalidSemVer : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidSemVer, IsRefusedWithTheReason) {
  const auto version = parse_semver(GetParam().text);
  ASSERT_FALSE(version.has_value()) << to_string(*version);
  EXPECT_EQ(version.error().message, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidSemVer,
    testing::Values(
        InvalidCase{"", "empty text is not a version"},
        InvalidCase{"01.1.1", "invalid leading zero in major version number"},
        InvalidCase{"1.01.1", "invalid leading zero in minor version number"},
        InvalidCase{"1.1.00", "invalid leading zero in patch version number"},
        InvalidCase{"1.1", "unexpected end of text after minor version number"},
        InvalidCase{"1", "unexpected end of text after major version number"},
        InvalidCase{"1.", "unexpected end of text while parsing minor version number"},
        InvalidCase{"1.1.1-", "empty pre-release identifier"},
        InvalidCase{"1.1.1+", "empty build identifier"},
        InvalidCase{"1.1.1-+meta", "empty pre-release identifier"},
        InvalidCase{"1.0.0-alpha..1", "empty pre-release identifier"},
        InvalidCase{"1.0.0-alpha.", "empty pre-release identifier"},
        InvalidCase{"1.1.2+.123", "empty build identifier"},
        InvalidCase{"1.2.3-0123", "invalid leading zero in pre-release identifier"},
        InvalidCase{"1.2.3-alpha.01", "invalid leading zero in pre-release identifier"},
        InvalidCase{"1.0.0-alpha_beta", "unexpected character '_' after pre-release identifier"},
        InvalidCase{"9.8.7+meta+meta", "unexpected character '+' after build identifier"},
        InvalidCase{"1.2.3.DEV", "unexpected character '.' after patch version number"},
        InvalidCase{"1.2-SNAPSHOT", "unexpected character '-' after minor version number"},
        InvalidCase{"-1.0.3", "unexpected character '-' while parsing major version number"},
        InvalidCase{"v1.1.1", "unexpected character 'v' while parsing major version number"},
        InvalidCase{" 1.1.1", "unexpected character 0x20 while parsing major version number"},
        InvalidCase{"1.1.1 ", "unexpected character 0x20 after patch version number"},
        InvalidCase{"1.1.1-\xC3\xA9",
                    "unexpected character 0xC3 while parsing pre-release identifier"},
        InvalidCase{"18446744073709551616.0.0", "major version number does not fit in 64 bits"},
        InvalidCase{"0.99999999999999999999999.0", "minor version number does not fit in 64 bits"},
        InvalidCase{"0.0.184467440737095516150", "patch version number does not fit in 64 bits"}),
    CaseNames(&InvalidCase::text));

TEST(SemVer, OrdersByPrecedence) {
  // Numeric identifiers rank below alphanumeric ones, so "alpha.1" comes before "alpha.beta", and
  // they compare as numbers, so 2 comes before 11. When all earlier identifiers are equal, the
  // shorter list ranks lower. A release ranks above its own pre-releases.
  const std::vector<std::string> ascending = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                                              "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                                              "1.0.0-rc.1",  "1.0.0",         "1.0.1",
                                              "1.1.0",       "2.0.0"};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      const auto a = parse_semver(ascending[i]).value();
      const auto b = parse_semver(ascending[j]).value();
      // The list is sorted, so the order of the indexes is the expected result. Going over all 121
      // pairs also covers equal versions and swapped arguments.
      EXPECT_EQ(compare_precedence(a, b), i <=> j) << ascending[i] << " vs " << ascending[j];
    }
  }
}

TEST(SemVer, IgnoresBuildIdentifiersInPrecedence) {
  const auto a = parse_semver("1.0.0-rc.1+build.1").value();
  const auto b = parse_semver("1.0.0-rc.1+build.2").value();
  EXPECT_EQ(compare_precedence(a, b), std::strong_ordering::equal);
  // Equal precedence does not mean the same version: the build identifiers still differ, and ==
  // sees that.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace quillmere
