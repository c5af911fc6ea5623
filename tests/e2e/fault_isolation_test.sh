#!/usr/bin/env bash
# Two web views of one shell (the test program with a second window) call at the same time;
# neither sees or answers the other's calls or channel bodies, by the ipc scheme or by post
# messages.
# Usage: fault_isolation_test.sh <two-webviews program> <build dir> <source dir>
set -u
# shellcheck source=tests/e2e/fault_lib.sh
source "$3/tests/e2e/fault_lib.sh"
fault_test_start "$@"

for page in isolation isolation-messages; do
  rm -f "$work/site/isolation-go"
  QUILLMERE_SECOND_URL="$site/$pages/$page.html?name=second" \
    start_shell "$page" "$site/$pages/$page.html?name=main"
  main=$(wait_for_window '^A/L Quillmere$')
  second=$(wait_for_window '^A/L Quillmere \(second\)$')
  check "$page: both windows open" test -n "$main" -a -n "$second"
  sleep 1  # both pages are waiting by now
  release isolation-go
  check "$page: the main web view has finished" wait_for_report 60 '^main '
  check "$page: the second web view has finished" wait_for_report 60 '^second '
  check "$page: the main web view got its own answers only" \
    reported 'main label=main answered=500 own=500 channel-not-found=50 warnings=0'
  check "$page: the second web view got its own answers only" \
    reported 'second label=second answered=500 own=500 channel-not-found=50 warnings=0'
  check "$page: no page error" bash -c "! grep -q '^page-error' '$report'"
  "$close_window" "$second"
  close_and_wait "$main"
  check "$page: closing both windows exits with 0" test "$exit_code" = 0
  check "$page: nothing on the error output" test ! -s "$work/$page.err"
done

echo "$passes passed, $failures failed"
((failures == 0))
