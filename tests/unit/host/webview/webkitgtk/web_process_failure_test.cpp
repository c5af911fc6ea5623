/*
 * Checks how the end of a WebKit web process is reported: sort_web_process_end decides whether it
 * counts as a failure, and web_process_end_text words it.
 */
#include "host/webview/webkitgtk/web_process_failure.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(SortWebProcessEnd, EveryEndIsTheProcessEndedUnlessTheViewIsClosing) {
  struct Case {
    WebKitWebProcessTerminationReason reason;
    bool closing;
    std::optional<EngineFailure> expected;
    std::string_view text;
  };
  constexpr auto kEnded = EngineFailure::kPageProcessEnded;
  // Only an end requested through the API while the view is closing is expected and gives nullopt.
  // A crash or a memory limit is reported even then. The text depends on the reason alone.
  const Case cases[] = {
      {WEBKIT_WEB_PROCESS_CRASHED, false, kEnded, "The page's process crashed."},
      {WEBKIT_WEB_PROCESS_CRASHED, true, kEnded, "The page's process crashed."},
      {WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, false, kEnded,
       "The page's process used more memory than it is allowed."},
      {WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, true, kEnded,
       "The page's process used more memory than it is allowed."},
      {WEBKIT_WEB_PROCESS_TERMINATED_BY_API, false, kEnded, "The page's process was ended."},
      {WEBKIT_WEB_PROCESS_TERMINATED_BY_API, true, std::nullopt, "The page's process was ended."},
  };
  for (const Case& c : cases) {
    // Names the reason and the closing state in a failure message, since two rows share each text.
    SCOPED_TRACE(testing::Message() << c.reason << (c.closing ? " closing" : ""));
    EXPECT_EQ(sort_web_process_end(c.reason, c.closing), c.expected);
    EXPECT_EQ(web_process_end_text(c.reason), c.text);
  }
}

}  // namespace
}  // namespace quillmere
