#include "host/failure_page_state.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

constexpr std::string_view kApplication = "https://app.quillmere.org/?desktop=1";

TEST(FailurePageState, RetriesOnlyTheApplicationsOwnOrigin) {
  struct Case {
    std::string_view failed;
    bool retried;
  };
  const Case cases[] = {
      {"https://app.quillmere.org/?desktop=1", true},
      {"https://app.quillmere.org/results/2026", true},  // another page of the same service
      {"https://APP.quillmere.org:443/", true},
      {"http://app.quillmere.org/", false},  // another scheme is another origin
      {"https://app.quillmere.org:8443/", false},
      {"https://quillmere.org/", false},
      {"https://example.org/", false},
      {"not an address", false},
  };
  for (const Case& c : cases) {
    FailurePageState state(kApplication);
    // Asked before a page is shown (as WebView2 does, which shows one only for the
    // application), and when one is.
    EXPECT_EQ(state.is_application(c.failed), c.retried) << c.failed;
    EXPECT_EQ(state.showing(c.failed), c.retried) << c.failed;
  }
  // A start address that is not a URL retries nothing.
  FailurePageState broken("not an address");
  EXPECT_FALSE(broken.is_application("not an address"));
  EXPECT_FALSE(broken.showing("not an address"));
}

TEST(FailurePageState, TellsTheShellsPageFromARealOne) {
  FailurePageState state(kApplication);
  EXPECT_TRUE(state.committed());  // nothing shown: a real page
  state.showing(kApplication);
  EXPECT_FALSE(state.committed());  // the shell's page
  EXPECT_TRUE(state.committed());   // then a real one
}

TEST(FailurePageState, ARetryBeforeTheShellsPageCommittedLeavesNoCommitToSwallow) {
  FailurePageState state(kApplication);
  state.showing(kApplication);
  state.retrying();  // replaces the shell's page before it committed
  EXPECT_TRUE(state.committed()) << "the retry's success must count as one";
}

}  // namespace
}  // namespace quillmere
