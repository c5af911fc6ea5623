/*
 * Checks the HTML that stands in for a page that could not be shown. Most tests build a failure
 * from a kind, an address, a reason text and certificate problem bits, pass it with an optional
 * window colour to load_failure_page, and search the returned string for pieces that must or must
 * not be there. The two helpers that supply text for the page, escape_html and certificate_reason,
 * are also tested directly. Since the page is examined only as text, expected pieces are written
 * in their escaped form.
 */
#include "host/load_failure_page.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere {
namespace {

// An exact, case-sensitive search over the raw HTML, so a piece holding a quote or an ampersand is
// only found when it is spelled as the page spells it.
bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(EscapeHtmlTest, WritesEveryMarkupCharacterAsAReference) {
  struct Case {
    std::string_view text;
    std::string_view escaped;
  };
  // An ampersand is escaped even where it already begins a reference, so "&amp;" turns into
  // "&amp;amp;" and shows on screen as it was given. Valid UTF-8 passes through byte for byte,
  // while the stray byte ff is replaced by ef bf bd, the UTF-8 form of U+FFFD, which keeps the
  // page valid UTF-8.
  const Case cases[] = {
      {"plain text", "plain text"},
      {R"(Error resolving "app.quillmere.org": Name or service not known)",
       "Error resolving &quot;app.quillmere.org&quot;: Name or service not known"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a&b", "a&amp;b"},
      {"&amp;", "&amp;amp;"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(escape_html(c.text), c.escaped) << c.text;
}

TEST(CertificateReasonTest, OneSentencePerProblemInAFixedOrder) {
  EXPECT_EQ(certificate_reason(kCertificateUnknownAuthority),
            "The certificate is not signed by a trusted authority.");
  // The sentence order belongs to the function and not to the way the bits are combined: expired
  // is named first here, yet the wrong address is reported first.
  EXPECT_EQ(certificate_reason(kCertificateExpired | kCertificateWrongAddress),
            "The certificate does not belong to this address. The certificate has expired.");
  // With no bit set there is still a sentence, so the reason is not left blank.
  EXPECT_EQ(certificate_reason(0), "The certificate could not be checked.");
}

TEST(LoadFailurePageTest, UnreachablePageSaysWhatToDoAndKeepsTheReasonAsText) {
  // The query holds both an ampersand and a tag so that escaping shows up in each place the
  // address is written: the visible line and the button's attribute. The trailing 0 is the
  // certificate bits, which have no part in this kind of failure.
  const std::string page = load_failure_page(
      {LoadFailureKind::kUnreachable, "https://app.quillmere.org/?desktop=1&x=<b>",
       "Error resolving \"app.quillmere.org\": Name or service not known", 0},
      std::nullopt);
  EXPECT_TRUE(contains(page, "<h1>Quillmere cannot be reached</h1>"));
  EXPECT_TRUE(contains(page, "<title>Quillmere cannot be reached</title>"));
  EXPECT_TRUE(contains(page, "Check that this computer is connected to the internet"));
  EXPECT_TRUE(contains(page, ">Try again</button>"));
  EXPECT_TRUE(
      contains(page, "Error resolving &quot;app.quillmere.org&quot;: Name or service not known"));
  EXPECT_TRUE(contains(page, "Address: https://app.quillmere.org/?desktop=1&amp;x=&lt;b&gt;"));
  // The button loads the failed address again; it is an attribute value, escaped the same way.
  EXPECT_TRUE(
      contains(page, R"(data-address="https://app.quillmere.org/?desktop=1&amp;x=&lt;b&gt;")"));
  // A leftover marker would mean that some slot of the template was not filled in.
  EXPECT_FALSE(contains(page, "__PAGE_"));
  // Catches an unescaped copy of the address anywhere in the page, which the positive checks above
  // would not notice.
  EXPECT_FALSE(contains(page, "x=<b>"));
}

TEST(LoadFailurePageTest, UntrustedPageNamesTheCertificateProblemAndOffersNoWayOn) {
  // For this kind the reason shown comes from the certificate bits; the free text "ignored" is
  // passed only to prove that it is left out.
  const std::string page =
      load_failure_page({LoadFailureKind::kUntrustedConnection, "https://127.0.0.1:8443/",
                         "ignored", kCertificateUnknownAuthority},
                        std::nullopt);
  EXPECT_TRUE(contains(page, "<h1>Quillmere cannot be reached securely</h1>"));
  EXPECT_TRUE(contains(page, "The secure connection could not be verified"));
  EXPECT_TRUE(contains(page, "The certificate is not signed by a trusted authority."));
  EXPECT_FALSE(contains(page, "ignored"));
  // The only control retries the same address; nothing continues to the page.
  EXPECT_TRUE(contains(page, R"(data-address="https://127.0.0.1:8443/")"));
  EXPECT_FALSE(contains(page, "<a "));
  // The first and the last button being at the same position means there is no second one.
  EXPECT_EQ(page.find("<button"), page.rfind("<button"));
}

TEST(LoadFailurePageTest, StoppedPageSaysSoAndOffersReloadOfTheAddress) {
  const std::string page =
      load_failure_page({LoadFailureKind::kStopped, "https://app.quillmere.org/results?term=<2>",
                         "The page's process crashed.", 0},
                        std::nullopt);
  EXPECT_TRUE(contains(page, "<h1>Quillmere stopped working</h1>"));
  EXPECT_TRUE(contains(page, "The page stopped unexpectedly several times in a row"));
  EXPECT_TRUE(contains(page, ">Reload</button>"));
  // The button label depends on the kind of failure, so the wording of the unreachable page must
  // not appear here.
  EXPECT_FALSE(contains(page, "Try again"));
  EXPECT_TRUE(contains(page, "The page&#39;s process crashed."));
  EXPECT_TRUE(contains(page, R"(data-address="https://app.quillmere.org/results?term=&lt;2&gt;")"));
  EXPECT_FALSE(contains(page, "__PAGE_"));
}

TEST(LoadFailurePageTest, TextThatLooksLikeAPlaceholderStaysText) {
  // Each value contains the marker of the other. Replacing the markers one after another would
  // expand one of them whichever came first: a reason inserted first brings in __PAGE_ADDRESS__,
  // which the next replacement would then fill. Both survive only if inserted text is not searched
  // again.
  const std::string page = load_failure_page(
      {LoadFailureKind::kUnreachable, "http://h/__PAGE_REASON__", "__PAGE_ADDRESS__", 0},
      std::nullopt);
  EXPECT_TRUE(contains(page, "__PAGE_ADDRESS__<br>Address: http://h/__PAGE_REASON__</p>"));
}

TEST(LoadFailurePageTest, TheWindowColourBecomesTheBackgroundOfTheThemeItSuits) {
  struct Case {
    std::optional<Colour> window;
    std::string_view light;
    std::string_view dark;
  };
  // A window colour replaces one of the two backgrounds and the other keeps its default.
  // Colour{40, 0, 60} is dark and gives #28003c in the dark theme only; Colour{255, 250, 240}
  // gives #fffaf0 in the light one. Pure green at 200 counts as light although its other two
  // channels are zero.
  const Case cases[] = {
      {std::nullopt, "--background: #f5f6fa;", "--background: #101424;"},
      {Colour{16, 20, 36, 255}, "--background: #f5f6fa;", "--background: #101424;"},
      {Colour{40, 0, 60, 255}, "--background: #f5f6fa;", "--background: #28003c;"},
      {Colour{255, 250, 240, 255}, "--background: #fffaf0;", "--background: #101424;"},
      {Colour{0, 200, 0, 255}, "--background: #00c800;", "--background: #101424;"},
  };
  for (const Case& c : cases) {
    const std::string page =
        load_failure_page({LoadFailureKind::kUnreachable, "http://h/", "r", 0}, c.window);
    // The media query divides the page: the light background has to come before it and the dark
    // one after it. Both later checks depend on this position, hence the ASSERT.
    const std::size_t dark_part = page.find("prefers-color-scheme: dark");
    ASSERT_NE(dark_part, std::string::npos);
    const std::size_t light = page.find(c.light);
    const std::size_t dark = page.find(c.dark, dark_part);
    // Also fails when the light colour is missing, because npos is the largest size_t and so is
    // not less than any found position.
    EXPECT_LT(light, dark_part) << c.light;
    EXPECT_NE(dark, std::string::npos) << c.dark;
  }
}

}  // namespace
}  // namespace quillmere
