/*
 * Covers the step that ties a page to its Content-Security-Policy. parse_csp() and serialize_csp()
 * turn policy text into ordered directives and back, nonce_text() prints eight bytes as a decimal
 * number, and apply_content_policy() fills the placeholders in the page and adds the same nonces,
 * together with the hashes, to script-src and style-src. The nonces come from a prepared list, so
 * page and policy can be compared in full. Script placeholders draw before style ones, wherever
 * they stand in the page.
 */
#include "app/content_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere {
namespace {

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Hands out the given nonces in order.
NonceSource sequence(std::vector<std::array<std::uint8_t, 8>> values) {
  // Copies of the returned source share the list and the position through these pointers, so a
  // nonce is not handed out twice. An empty list makes any draw a test failure.
  auto shared = std::make_shared<std::vector<std::array<std::uint8_t, 8>>>(std::move(values));
  auto next = std::make_shared<std::size_t>(0);
  return [shared, next] {
    EXPECT_LT(*next, shared->size()) << "more nonces drawn than expected";
    // Past the end, zeros are returned instead of reading outside the list, and the failure is
    // already recorded.
    return *next < shared->size() ? (*shared)[(*next)++] : std::array<std::uint8_t, 8>{};
  };
}

TEST(ContentPolicy, NonceIsLittleEndianDecimal) {
  EXPECT_EQ(nonce_text({0, 0, 0, 0, 0, 0, 0, 0}), "0");
  // The first byte is the lowest: 1 + 2 * 256 = 513.
  EXPECT_EQ(nonce_text({1, 2, 0, 0, 0, 0, 0, 0}), "513");
  EXPECT_EQ(nonce_text({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "18446744073709551615");
}

TEST(ContentPolicy, ParseAndSerialize) {
  // Repeated spaces and the tab only separate values, and the empty part between the two
  // semicolons is skipped. A name without values is kept as a directive of its own.
  auto directives = parse_csp("  default-src 'self'  https://a ;; img-src\t*;frame-ancestors ");
  ASSERT_EQ(directives.size(), 3u);
  EXPECT_EQ(directives[0].first, "default-src");
  EXPECT_EQ(directives[0].second, (std::vector<std::string>{"'self'", "https://a"}));
  EXPECT_EQ(directives[2].second.size(), 0u);
  EXPECT_EQ(serialize_csp(directives), "default-src 'self' https://a; img-src *; frame-ancestors");
}

TEST(ContentPolicy, EachPlaceholderOccurrenceGetsItsOwnNonce) {
  const std::string html =
      "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script><style nonce=\"__SHELL_STYLE_NONCE__\">"
      "</style><script nonce=\"__SHELL_SCRIPT_NONCE__\"></script>";
  auto result = apply_content_policy(
      bytes_of(html), CspSetting{std::string("default-src 'self'; script-src https://cdn")},
      CspModificationSwitch{false}, {}, {},
      sequence({{1, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}}));
  // The second script gets 2 and the style between the scripts gets 3, because all script
  // placeholders are filled first.
  EXPECT_EQ(
      text_of(result.html),
      "<script nonce=\"1\"></script><style nonce=\"3\"></style><script nonce=\"2\"></script>");
  // Configured values stay in front, followed by 'self' and the nonces in the order drawn. The
  // missing style-src is appended, and default-src is left alone.
  EXPECT_EQ(result.policy,
            "default-src 'self'; script-src https://cdn 'self' 'nonce-1' 'nonce-2'; "
            "style-src 'self' 'nonce-3'");
}

TEST(ContentPolicy, DirectiveMapWithGlobalAndPerFileHashes) {
  CspDirectives map{{"style-src", {"'unsafe-inline'"}}, {"script-src", {"'self'"}}};
  const CspHash global[] = {{CspHash::Kind::kScript, "'sha256-g'"}};
  const CspHash file[] = {{CspHash::Kind::kStyle, "'sha256-s'"},
                          {CspHash::Kind::kScript, "'sha256-f'"}};
  auto result = apply_content_policy(bytes_of("<p>"), CspSetting{map}, CspModificationSwitch{false},
                                     global, file, sequence({}));
  EXPECT_EQ(text_of(result.html), "<p>");
  // 'self' is added to style-src but not repeated in script-src, which already has it. Global
  // hashes come before those of the file, and the directives keep their given order.
  EXPECT_EQ(result.policy,
            "style-src 'unsafe-inline' 'self' 'sha256-s'; script-src 'self' 'sha256-g' "
            "'sha256-f'");
}

TEST(ContentPolicy, SwitchAsFlagForbidsEveryChange) {
  const std::string html = "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script>";
  const CspHash global[] = {{CspHash::Kind::kScript, "'sha256-g'"}};
  // The empty sequence also proves that no nonce is drawn when changes are forbidden.
  auto result = apply_content_policy(bytes_of(html), CspSetting{std::string("default-src 'none'")},
                                     CspModificationSwitch{true}, global, {}, sequence({}));
  EXPECT_EQ(text_of(result.html), html);
  EXPECT_EQ(result.policy, "default-src 'none'");
}

TEST(ContentPolicy, SwitchAsListForbidsTheNamedDirectives) {
  const std::string html =
      "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script><style nonce=\"__SHELL_STYLE_NONCE__\">";
  // Only style-src may change, so the script placeholder stays in the page and the single prepared
  // nonce goes to the style.
  auto result = apply_content_policy(bytes_of(html), CspSetting{std::string("script-src 'none'")},
                                     CspModificationSwitch{std::vector<std::string>{"script-src"}},
                                     {}, {}, sequence({{7, 0, 0, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(text_of(result.html),
            "<script nonce=\"__SHELL_SCRIPT_NONCE__\"></script><style nonce=\"7\">");
  EXPECT_EQ(result.policy, "script-src 'none'; style-src 'self' 'nonce-7'");
}

TEST(ContentPolicy, OsNoncesDiffer) {
  // Two draws of 64 random bits are equal with negligible probability.
  EXPECT_NE(os_nonce_bytes(), os_nonce_bytes());
}

}  // namespace
}  // namespace quillmere
