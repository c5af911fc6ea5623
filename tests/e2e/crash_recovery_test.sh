#!/usr/bin/env bash
# A page whose web process dies (SIGKILL, as a crash or the system's out-of-memory killer would
# end it) comes back by itself, with a working bridge; the fourth death within a minute gives
# the shell's "stopped" page instead of a reload loop, and its "Reload" brings the page back.
# Usage: crash_recovery_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3"

title='^A/L Quillmere$'
loaded='crash page version=Command plugin:app|version not allowed by ACL'

start_fixture_server "$source" "$source/tests/e2e/shell_pages" "$report" || exit 1

# The shell's web process: WebKit starts it as a child of the shell (or of its sandbox).
descends_from_shell() {  # descends_from_shell <pid>
  local pid=$1
  while ((pid > 1)); do
    ((pid == shell_pid)) && return 0
    pid=$(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null) || return 1
  done
  return 1
}
web_process() {  # web_process: prints its pid, if there is one
  local stat pid
  for stat in /proc/[0-9]*/comm; do
    [[ $(cat "$stat" 2>/dev/null) == WebKitWebProces ]] || continue
    pid=${stat#/proc/}
    pid=${pid%/comm}
    descends_from_shell "$pid" && { echo "$pid"; return 0; }
  done
  return 1
}

kill_web_process() {  # kill_web_process: SIGKILL, and up to 10 s for it to be gone
  local pid
  pid=$(web_process) || return 1
  kill -KILL "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

start_shell crash "$site/crash.html"
window=$(wait_for_window "$title")
check "the page loads and its call is refused" wait_for_report 30 "^$loaded\$"

for death in 1 2 3; do
  check "death $death: the web process is killed" kill_web_process
  check "death $death: the page comes back by itself and its call is refused" \
    lines_above "$report" "$loaded" "$death" 300
done

check "death 4: the web process is killed" kill_web_process
check "death 4: the shell's stopped page shows" wait_for_text "$window" 'Quillmere stopped working'
check "it says why" grep -qF "The page's process crashed." "$work/page.txt"
check "it names the address" grep -qF "Address: $site/crash.html" "$work/page.txt"
check "it offers Reload" grep -qxF 'Reload' "$work/page.txt"
sleep 3
check "nothing is loaded by itself meanwhile" test "$(grep -cxF "$loaded" "$report")" = 4

# Reload, from the keyboard: Tab reaches the button, Enter presses it.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Tab Return
check "Reload brings the page back" lines_above "$report" "$loaded" 4 300
stop_shell
check "the shell ends with 0 and a clean error stream" ended_cleanly crash

echo "$passes passed, $failures failed"
((failures == 0))
