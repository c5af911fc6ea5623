#!/usr/bin/env bash
# Fault tests of the real test shell under its own Xvfb: many calls at once, reloads while
# calls are in flight, and a flood of calls sent without waiting.
# Usage: fault_calls_test.sh <quillmere-testshell> <build dir> <source dir>
set -u
# shellcheck source=tests/e2e/fault_lib.sh
source "$3/tests/e2e/fault_lib.sh"
fault_test_start "$@"

title='^A/L Quillmere$'

# Up to a second for the window to go after a close request.
closes_within_a_second() {  # closes_within_a_second <window id>
  "$close_window" "$1"
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The old documents' answer counts at their reloads ("3,1,7,2,1"): five, each of 1 to 199.
in_flight_at_each_reload() {  # in_flight_at_each_reload <counts>
  local IFS=, count seen=0
  for count in $1; do
    ((count >= 1 && count < 200)) || return 1
    seen=$((seen + 1))
  done
  ((seen == 5))
}

# The shell wrote nothing but what these cases expect: no warning, critical or crash report.
quiet() {  # quiet <name>
  ! grep -v -e '^$' "$work/$1.err" | grep -q .
}

# 1. A thousand calls started at once are all answered, each with its own refusal, and the
# window then closes within a second.
start_shell burst "$site/$pages/burst.html"
window=$(wait_for_window "$title")
check "burst: the page has finished" wait_for_report 60 '^done$'
check "burst: 1,000 calls answered, each with its own refusal" \
  reported 'burst answered=1000 own=1000'
check "burst: no callbacks are left" reported 'callbacks-left=0'
check "burst: the window closes within a second of the request" closes_within_a_second "$window"
bounded_wait
check "burst: the shell exits with 0" test "$exit_code" = 0
check "burst: nothing on the error output" quiet burst

# 2. Reloads while 200 calls are in flight, by the scheme and by post messages: the old
# documents' answers go nowhere, the new document's calls are all answered.
for path in reload reload-messages; do
  start_shell "$path" "$site/$pages/$path.html"
  window=$(wait_for_window "$title")
  check "$path: the last document has finished" wait_for_report 60 '^done$'
  check "$path: after five reloads the new document's 200 calls have their own answers" \
    reported 'reload rounds=5 answered=200 own=200'
  # Each reload came once the first answer was back and before the last: the calls had reached
  # the host, and some were still under way.
  check "$path: each reload came while calls were under way at the host" \
    in_flight_at_each_reload "$(sed -n 's/^answered-before-reload=//p' "$report")"
  check "$path: no error reached the page's console" reported 'console-errors=0'
  check "$path: the shell is still running" kill -0 "$shell_pid"
  close_and_wait "$window"
  check "$path: the shell exits with 0" test "$exit_code" = 0
  check "$path: nothing on the error output" quiet "$path"
done

# 3. A hundred thousand calls sent in one loop: every call is answered, the shell keeps nothing
# of a call once it is answered, its memory stays within a bound meanwhile, and the window
# closes within a second afterwards.
# What grows during the calls is WebKit's bookkeeping of the requests in flight while the page
# sends faster than it reads its answers: measured 40 to 98 MB at the peak for 100,000 calls,
# depending on how far the page gets ahead and how busy the machine is. So the peak's bound,
# 160 MB, only catches a shell that holds calls or bodies far beyond that. What the shell keeps
# is read once the calls are over, within 30 s: measured 12 MB above the start, and 117 MB
# with a kilobyte kept per call, so the bound there is 32 MB.
flood_peak_bound_kb=$((160 * 1024))
flood_kept_bound_kb=$((32 * 1024))
start_shell flood "$site/$pages/flood.html"
window=$(wait_for_window "$title")
sleep 1
baseline=$(settled_rss_kb "$shell_pid")
start_rss_sampler "$shell_pid" "$work/flood.rss"
release flood-go
check "flood: the page has sent its calls" wait_for_report 300 '^flood sent$'
# Until the page is done, for as long as its count of answers moves within a minute.
flood_finished() {
  local last="" now still=0
  until reported done; do
    now=$(grep '^flood progress=' "$report" | tail -1)
    if [[ "$now" == "$last" ]]; then
      ((++still >= 60)) && return 1
    else
      still=0
      last=$now
    fi
    sleep 1
  done
}
check "flood: the page has finished" flood_finished
kill "$sampler" 2>/dev/null
peak=$(peak_kb "$work/flood.rss")
echo "flood: resident memory ${baseline} kB before, at most ${peak} kB during the calls"
memory_check "flood: the shell's memory grew by less than 160 MB during the calls" \
  test $((peak - baseline)) -lt "$flood_peak_bound_kb"
after=$peak
sanitized || after=$(rss_back_within "$shell_pid" "$baseline" "$flood_kept_bound_kb" 30)
echo "flood: resident memory ${after} kB once the calls are over"
memory_check "flood: the shell keeps less than 32 MB once the calls are over" \
  test $((after - baseline)) -le "$flood_kept_bound_kb"
check "flood: 100,000 calls answered, each with its own refusal" \
  reported 'flood answered=100000 own=100000'
check "flood: no callbacks are left" reported 'callbacks-left=0'
check "flood: no answer went astray" reported 'console-warnings=0'
check "flood: the window closes within a second of the request" closes_within_a_second "$window"
bounded_wait
check "flood: the shell exits with 0" test "$exit_code" = 0
check "flood: nothing on the error output" quiet flood

echo "$passes passed, $failures failed"
((failures == 0))
