#!/usr/bin/env bash
# Runs the real test shell (the product with a fixture address) under its own Xvfb and D-Bus
# session against a loopback fixture server. The fixture pages report what they observe to the
# server; this script checks those reports, the window, the exit codes and the error output.
# Usage: shell_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3"

title='^A/L Quillmere$'

start_fixture_server "$source" "$source/tests/e2e/shell_pages" "$report" || exit 1

# 1. The bridge as the page sees it, refusals, channel fetches and malformed requests.
start_shell bridge "$site/index.html"
window=$(wait_for_window "$title")
check "the window titled A/L Quillmere opens" test -n "$window"
check "the page has finished its calls" wait_for_line "$report" '^done$'
check "isShell is true" reported 'isShell=true'
check "the window label is main" reported 'window-label=main'
check "the web view label is main" reported 'webview-label=main'
check "the pattern is brownfield" reported 'pattern=brownfield'
check "there is no __SHELL__" reported 'has-__SHELL__=false'
check "the globals cannot be overwritten" reported 'after-overwrite isShell=true same-internals=true'
check "the app version is refused" reported 'version=Command plugin:app|version not allowed by ACL'
check "no callbacks are left afterwards" reported 'callbacks-left=0'
check "an unprefixed key is refused" reported 'unprefixed=Command frobnicate not allowed by ACL'
check "channel fetch without id" reported 'fetch-no-id=missing channel id header'
check "channel fetch of id 7" reported 'fetch-id-7=data not found'
check "a POST without invoke key" reported 'raw-no-key=500 missing Shell-Invoke-Key header'
check "a GET" reported 'raw-get=405 only POST and OPTIONS are allowed'
check "a wrong invoke key gets no answer" reported 'wrong-key=no answer'
check "the oldest of too many unanswered calls is ended" reported 'wrong-key-oldest=request failed'
check "the newest unanswered call still gets no answer" reported 'wrong-key-newest=no answer'
check "the wrong key is written once per call, redacted" \
  test "$(grep -c '__SHELL_INVOKE_KEY__' "$work/bridge.err")" = 18
check "a body over 4 MiB is refused" reported 'raw-too-big=500 request body is larger than 4194304 bytes'
check "a close-request listener is refused" \
  reported 'listen=Command plugin:event|listen not allowed by ACL'
check "the wrong-key line reads exactly" \
  grep -qx '__SHELL_INVOKE_KEY__ expected \[redacted\] but received \[redacted\]' "$work/bridge.err"
check "the local origin serves the placeholder page" \
  reported 'local-origin=200 text/html <!doctype html><title>Quillmere</title>'
check "the window has the program's icon" bash -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon ('"
geometry=$(xwininfo -id "$window" 2>/dev/null)
check "inner size 1100 x 750" \
  bash -c "grep -q 'Width: 1100' <<<'$geometry' && grep -q 'Height: 750' <<<'$geometry'"
close_and_wait "$window"
check "the close request exits with 0 although a page tried to listen for it" test "$exit_code" = 0 ||
  { echo "  exit code $exit_code; the error stream ends:"; tail -n 30 "$work/bridge.err"; }

# 2. A blocked scheme path: the page falls back to post messages and still gets its answers.
start_shell fallback "$site/fallback.html"
window=$(wait_for_window "$title")
check "the fallback page has finished" wait_for_line "$report" '^done$'
check "the page's policy refuses ipc requests" reported 'blocked=refused'
check "refused over post messages" \
  reported 'fallback-version=Command plugin:app|version not allowed by ACL'
check "channel fetch over post messages" reported 'fallback-fetch-no-id=missing channel id header'
close_and_wait "$window"

# 2b. A frame of another origin cannot post calls (the host could not tell them from the main
# document's); the main document can.
start_shell frames "$site/frames.html"
window=$(wait_for_window "$title")
check "the frames page has finished" wait_for_line "$report" '^done$'
check "the frame ran" reported 'frame-posted'
# Messages reach the host in the order they were posted: the frame's would come first.
check "the main document's message reached the host" \
  wait_for_line "$work/frames.err" '__SHELL_INVOKE_KEY__'
check "the frame's message did not" \
  test "$(grep -c '__SHELL_INVOKE_KEY__' "$work/frames.err")" = 1
close_and_wait "$window"

# 2c. A page served by the local origin: an unprefixed command is not found (a remote page's is
# refused by the ACL, see 1).
QUILLMERE_TEST_CONTENT=pages start_shell local "shell://localhost/index.html?report=$site/report"
window=$(wait_for_window "$title")
check "the local page has finished" wait_for_line "$report" '^done$'
check "it runs under the local origin" reported 'origin=shell://localhost'
check "an unprefixed key is not found" reported 'unprefixed=Command frobnicate not found'
close_and_wait "$window"

# 2d. A page that makes the bridge scripts run again in a global full of its own functions
# (document.open in its own document and in a blank child frame) learns no key from it.
start_shell hostile "$site/hostile.html"
window=$(wait_for_window "$title")
check "the hostile page has finished" wait_for_line "$report" '^done$'
check "it rewrote a blank child frame" reported 'frame-rewritten'
check "and its own document" reported 'rewritten'
check "no text its replaced built-ins were given is the key" reported 'key-from-rewrites=none'
check "the bridge still answers after the rewrite" \
  reported 'after-rewrite=Command plugin:app|version not allowed by ACL'
close_and_wait "$window"

# 2e. A frame of another origin holds no key: its calls are rejected, and a message it posts
# straight to WebKit's handler is refused as a wrong key, never answered as the main
# document's.
start_shell direct "$site/direct-frames.html"
window=$(wait_for_window "$title")
check "the direct-post page has finished" wait_for_line "$report" '^done$'
check "the frame's call is rejected" \
  reported 'frame-invoke=Error: calls to the host are not available in child frames'
check "its direct post is a wrong-key call" \
  grep -qx '__SHELL_INVOKE_KEY__ expected \[redacted\] but received \[redacted\]' "$work/direct.err"
check "no answer for it reaches the main document" reported 'frame-call-ran-as-main=false'
close_and_wait "$window"

# 2f. Calls the transport cannot carry as they are each settle; the scheme path stays.
start_shell settle "$site/settle.html"
window=$(wait_for_window "$title")
check "the settle page has finished" wait_for_line "$report" '^done$'
check "a payload nested too deeply rejects" reported 'deep=RangeError'
check "a body over the host's limit rejects, naming it" \
  reported "large=RangeError: the call's body is larger than 4194304 bytes, the most the shell accepts"
check "a lone surrogate in the command is read as U+FFFD" \
  reported $'lone-command=Command plugin:app|ver\xef\xbf\xbdsion not allowed by ACL'
check "a lone surrogate in the payload is read as U+FFFD" \
  reported 'lone-payload=Command plugin:app|version not allowed by ACL'
check "the next call is answered" reported 'after=Command plugin:app|version not allowed by ACL'
check "none of them switched the page to post messages" reported 'fell-back=false'
close_and_wait "$window"

# 2g. A link followed with the middle button, Ctrl or Shift asks for a new window: nothing
# opens and the page stays; a plain click follows it.
start_shell links "$site/links.html"
window=$(wait_for_window "$title")
if wait_for_line "$report" '^link '; then
  read -r lx ly < <(sed -n 's/^link \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$report")
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X and Y of the window's inside
  xdotool mousemove $((X + lx)) $((Y + ly)) click 2
  xdotool keydown ctrl click 1 keyup ctrl
  xdotool keydown shift click 1 keyup shift
  sleep 2
  check "middle, Ctrl and Shift clicks on a link load nothing" bash -c "! grep -qx landed '$report'"
  check "the window stays" test -n "$(xdotool search --onlyvisible --name "$title")"
  xdotool click 1
  check "a plain click follows the link" wait_for_line "$report" '^landed$'
else
  check "the links page reports its link" false
fi
close_and_wait "$window"

# 3. Drag regions: a press and a double click on a region send the window calls; a press on a
# button inside a deep region sends nothing.
start_shell drag "$site/drag.html"
window=$(wait_for_window "$title")
if wait_for_line "$report" '^positions '; then
  read -r px py ix iy < <(sed -n 's/^positions plain=\([0-9]*\) \([0-9]*\) inner=\([0-9]*\) \([0-9]*\)$/\1 \2 \3 \4/p' "$report")
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X and Y of the window's inside
  xdotool mousemove $((X + ix)) $((Y + iy)) click 1
  wait_for_line "$report" '^pressed inner$'
  xdotool mousemove $((X + px)) $((Y + py)) click 1
  check "a press sends start_dragging" \
    wait_for_line "$report" '^rejected Command plugin:window|start_dragging not allowed by ACL$'
  check "a press on a button in a deep region sends nothing" \
    test "$(grep -c '^rejected ' "$report")" = 1
  sleep 0.6  # so the next two clicks are not taken as the second of a double click
  : >"$report"
  xdotool mousemove $((X + px)) $((Y + py)) click --repeat 2 --delay 80 1
  check "a double click sends internal_toggle_maximize" \
    wait_for_line "$report" '^rejected Command plugin:window|internal_toggle_maximize not allowed by ACL$'
  check "a double click's first press sends start_dragging" \
    wait_for_line "$report" '^rejected Command plugin:window|start_dragging not allowed by ACL$'
else
  check "the drag page reports its positions" false
fi
close_and_wait "$window"

# 4. window.close() leaves the window in its colour; closing it then exits with 0.
start_shell close "$site/close.html"
window=$(wait_for_window "$title")
check "the page asks to close" wait_for_line "$report" '^closing$'
painted() {
  for _ in $(seq 50); do
    [[ "$(pixel 500 300)" == "srgb(16,20,36)" ]] && return 0
    sleep 0.1
  done
  return 1
}
check "the empty window shows red 16, green 20, blue 36" painted
check "the window stays" test -n "$(xdotool search --onlyvisible --name "$title")"
close_and_wait "$window"
check "closing the empty window exits with 0" test "$exit_code" = 0

# 5. Local storage survives a restart; command-line arguments change nothing.
start_shell storage1 "$site/storage.html"
window=$(wait_for_window "$title")
check "nothing stored at first" wait_for_line "$report" '^stored=null$'
check "no cookie at first" wait_for_line "$report" '^cookie=null$'
check "no database value at first" wait_for_line "$report" '^indexeddb=null$'
wait_for_line "$report" '^done$'
close_and_wait "$window"
profile=$XDG_DATA_HOME/org.quillmere.desk
check "the profile folder is its user's alone" test "$(stat -c %a "$profile")" = 700
chmod 755 "$profile"  # as an earlier version left it
start_shell storage2 "$site/storage.html" --url http://example.invalid/ --devtools extra
window=$(wait_for_window "$title")
wait_for_line "$report" '^done$'
check "stored data is there at the next start" reported 'stored=kept'
check "a cookie with max-age is there at the next start" reported 'cookie=kept'
check "IndexedDB data is there at the next start" reported 'indexeddb=kept'
check "with arguments the page is the same" reported 'isShell=true args-label=main'
close_and_wait "$window"
check "an existing profile folder loses group and other access" test "$(stat -c %a "$profile")" = 700
check "the run with arguments exits with 0" test "$exit_code" = 0

# 6. Without a default icon from start-up (its loader failed) the window has the system's:
# the icon is not loaded a second time.
QUILLMERE_TEST_FAIL=icon QUILLMERE_TEST_URL=$site/storage.html "$shell" >/dev/null 2>"$work/icon.err" &
shell_pid=$!
pids+=("$shell_pid")
window=$(wait_for_window "$title")
check "the window opens without the default icon" test -n "$window"
check "the window carries no icon of its own" \
  bash -c "! xprop -id $window _NET_WM_ICON | grep -q 'Icon ('"
close_and_wait "$window"

# 6. A profile folder that cannot be made: 101 with the OS error.
echo file >"$work/regular"
XDG_DATA_HOME=$work/regular/share QUILLMERE_TEST_URL=$site/index.html "$shell" \
  >/dev/null 2>"$work/profile.err" &
shell_pid=$!
pids+=("$shell_pid")
bounded_wait
check "an unmakeable profile folder exits with 101" test "$exit_code" = 101
check "its report names the OS error" grep -q '^Failed to setup app: .*Not a directory' "$work/profile.err"

# 7. No runtime: the error dialog, then 101 with the report.
QUILLMERE_TEST_FAIL=runtime "$shell" >/dev/null 2>"$work/runtime.err" &
shell_pid=$!
pids+=("$shell_pid")
dialog=$(wait_for_window '^Error$' 100)
check "the missing-runtime dialog shows" test -n "$dialog"
close_and_wait "$dialog"
check "no runtime exits with 101" test "$exit_code" = 101
check "its report names the missing runtime" grep -qx \
  'Failed to setup app: runtime error: Could not find the webview runtime, make sure it is installed' \
  "$work/runtime.err"

echo "$passes passed, $failures failed"
((failures == 0))
