#!/usr/bin/env bash
# Fault tests of the real test shell under its own Xvfb: outsized and malformed requests, and
# calls with wrong invoke keys, each checked for its answer and for the shell's memory.
# Usage: fault_memory_test.sh <quillmere-testshell> <build dir> <source dir>
set -u
# shellcheck source=tests/e2e/fault_lib.sh
source "$3/tests/e2e/fault_lib.sh"
fault_test_start "$@"

title='^A/L Quillmere$'
redacted='__SHELL_INVOKE_KEY__ expected [redacted] but received [redacted]'

redacted_lines() {  # redacted_lines <name>: the shell's wrong-key lines, all redacted
  grep -cxF -- "$redacted" "$work/$1.err"
}

# 1. A 64 MiB body, JSON nested 100,000 deep, 1 MiB headers, invalid UTF-8 in bodies and
# headers: each is answered with a refusal or the reader's error text (the calls with a made-up
# key get none), and the shell's memory is back within 10 MB of where it was before.

# Runs a page of outsized calls: its first round at small sizes, the memory baseline, the
# round at full size; its answers are then in the report.
run_bodies() {  # run_bodies <page>; sets baseline and window
  rm -f "$work/site/bodies-go"
  start_shell "$1" "$site/$pages/$1.html"
  window=$(wait_for_window "$title")
  check "$1: the first round at small sizes is answered" wait_for_report 60 '^warm$'
  baseline=$(settled_rss_kb "$shell_pid")
  release bodies-go
  check "$1: the full-size round is answered" wait_for_report 120 '^done$'
}
# The shell's memory once the answers are in, its exit and its error output. A posted message
# also lives as a string in WebKit's script engine inside the shell until that engine's
# collector runs, some seconds later; the memory may take up to 30 s to come back.
end_bodies() {  # end_bodies <page> <redacted lines expected>
  local after=$baseline
  sanitized || after=$(rss_back_within "$shell_pid" "$baseline" 10240 30)
  echo "$1: resident memory ${baseline} kB before the full-size round, ${after} kB after it"
  memory_check "$1: the shell's memory is back within 10 MB" test $((after - baseline)) -le 10240
  close_and_wait "$window"
  check "$1: the shell exits with 0" test "$exit_code" = 0
  check "$1: the made-up keys left $2 redacted lines" test "$(redacted_lines "$1")" = "$2"
  check "$1: the shell wrote nothing else" test "$(grep -cvxF -- "$redacted" "$work/$1.err")" = 0
}

run_bodies bodies
check "bodies: 64 MiB is refused by the bridge, naming the limit" \
  reported "large bridge-body=RangeError: the call's body is larger than 4194304 bytes, the most the shell accepts"
check "bodies: 64 MiB sent anyway is refused for its size" \
  reported 'large body=500 request body is larger than 4194304 bytes'
check "bodies: JSON nested 100,000 deep gets its refusal" \
  reported 'large nested=Command plugin:fault|nested not allowed by ACL'
check "bodies: the same with a made-up key gets no answer" reported 'large nested-wrong-key=no answer'
check "bodies: invalid UTF-8 in a JSON body gets the reader's error" \
  grep -q '^large utf8-json=500 \[json.exception.parse_error.101\] .*ill-formed UTF-8 byte' "$report"
check "bodies: invalid UTF-8 in a byte body gets its refusal" \
  reported 'large utf8-bytes=Command plugin:fault|bytes not allowed by ACL'
check "bodies: invalid UTF-8 in a header of the page's gets its refusal" \
  reported 'large utf8-header=Command plugin:fault|header not allowed by ACL'
check "bodies: invalid UTF-8 in the invoke key header is refused as not text" \
  reported 'large utf8-key=500 Shell invoke key header value must be a string'
check "bodies: invalid UTF-8 in the callback header is refused as not text" \
  reported 'large utf8-callback=500 Shell callback header value must be a string'
check "bodies: a 1 MiB callback header is refused as not a number" \
  reported 'large long-callback=500 Shell callback header value must be a numeric string'
check "bodies: a 1 MiB made-up key gets no answer" reported 'large long-key=no answer'
check "bodies: a 1 MiB header of the page's gets its refusal" \
  reported 'large long-header=Command plugin:fault|long not allowed by ACL'
end_bodies bodies 5

# 1b. The same by post messages: a message over the limit is refused on the page's console.
run_bodies bodies-messages
check "bodies by messages: 64 MiB is refused by the bridge, naming the limit" \
  reported "large bridge-body=RangeError: the call's body is larger than 4194304 bytes, the most the shell accepts"
check "bodies by messages: 64 MiB posted anyway is refused on the console for its size" \
  reported 'large body=console.error message is larger than 4194304 bytes'
check "bodies by messages: JSON nested 100,000 deep gets its refusal" \
  reported 'large nested=Command plugin:fault|nested not allowed by ACL'
check "bodies by messages: invalid UTF-8 in a header of the page's gets its refusal" \
  reported 'large utf8-header=Command plugin:fault|header not allowed by ACL'
check "bodies by messages: a 1 MiB header of the page's gets its refusal" \
  reported 'large long-header=Command plugin:fault|long not allowed by ACL'
end_bodies bodies-messages 1

# 2. Ten thousand calls with made-up keys: none is answered, each leaves exactly one redacted
# line, the shell holds only the newest 16 of them waiting and ends the others, and its memory
# grows by no more than a fixed bound meanwhile.
# The bound: the 16 waiting calls take a few kilobytes each, and their 16 KiB bodies are not
# kept; kept bodies would hold 160 MB. What grows is WebKit's own bookkeeping of the requests
# in flight: measured 19 MB at the peak on a quiet 2-core machine and 26 to 49 MB on busy ones,
# so 80 MB, half of what kept bodies would hold. That the shell holds only 16 calls is read
# from the page's own count, which no load on the machine changes.
start_shell wrong-keys "$site/$pages/wrong_keys.html"
window=$(wait_for_window "$title")
check "wrong keys: 100 first calls get no answer" wait_for_report 60 '^wrong-keys warm answered=0$'
baseline=$(settled_rss_kb "$shell_pid")
lines_before=$(redacted_lines wrong-keys)
start_rss_sampler "$shell_pid" "$work/wrong-keys.rss"
release wrong-keys-go
check "wrong keys: the page has finished" wait_for_report 180 '^done$'
kill "$sampler" 2>/dev/null
peak=$(peak_kb "$work/wrong-keys.rss")
echo "wrong keys: resident memory ${baseline} kB before, at most ${peak} kB during the calls"
grep '^wrong-keys answered=' "$report"
check "wrong keys: no call was answered, and all but the newest 16 were ended" \
  grep -qx 'wrong-keys answered=0 failed=9984 waiting=16' "$report"
check "wrong keys: exactly 10,000 redacted lines" \
  test $(($(redacted_lines wrong-keys) - lines_before)) = 10000
check "wrong keys: nothing else on the error output" \
  test "$(grep -cvxF -- "$redacted" "$work/wrong-keys.err")" = 0
memory_check "wrong keys: the shell's memory grew by less than 80 MB" \
  test $((peak - baseline)) -lt $((80 * 1024))
close_and_wait "$window"
check "wrong keys: the shell exits with 0" test "$exit_code" = 0

echo "$passes passed, $failures failed"
((failures == 0))
