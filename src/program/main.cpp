// Program entry: names the main thread, installs the stack-overflow report and runs the
// application. The test-only variant also reads its test switches from the environment.
#include <string>
#include <vector>

#include "base/stack_overflow.h"
#include "base/thread_name.h"
#include "program/host_entry.h"
#include "program/startup.h"
#ifdef QUILLMERE_TESTSHELL
#include "app/content_bundle.h"
#include "base/process_environment.h"

namespace quillmere {
// The test pages (tests/e2e/local_pages) as a front-end folder.
const ContentBundle& test_content_bundle();
}  // namespace quillmere
#endif

int main(int argc, char** argv) {
  quillmere::set_current_thread_name("main");
  quillmere::install_stack_overflow_reporting();

  quillmere::StartupHooks hooks;
#ifdef QUILLMERE_TESTSHELL
  hooks.main_window_url = quillmere::get_environment_variable("QUILLMERE_TEST_URL");
  hooks.fail_step = quillmere::get_environment_variable("QUILLMERE_TEST_FAIL").value_or("");
  if (quillmere::get_environment_variable("QUILLMERE_TEST_CONTENT") == "pages") {
    hooks.content = &quillmere::test_content_bundle();
  }
#endif
  return quillmere::run_application(std::vector<std::string>(argv, argv + argc),
                                    quillmere::startup_platform(), hooks);
}
