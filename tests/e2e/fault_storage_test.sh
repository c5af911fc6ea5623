#!/usr/bin/env bash
# Fault tests of the real test shell's persisted data: a kill while the page writes, and a
# profile folder that cannot be made.
# Usage: fault_storage_test.sh <quillmere-testshell> <build dir> <source dir>
set -u
# shellcheck source=tests/e2e/fault_lib.sh
source "$3/tests/e2e/fault_lib.sh"
fault_test_start "$@"

title='^A/L Quillmere$'

# 1. A profile folder whose parent is a regular file, or a folder the shell may not write
# to: exit 101 with the operating system's error text, and nothing made anywhere.
# These run first, while no earlier run's processes are still writing. The graphics library's
# shader cache is not the shell's and is turned off for them.
snapshot() {  # every path under the work folder but the runs' own output files
  find "$work" -path "$work/site" -prune -o ! -name '*.err' ! -name '*.out' ! -name '*.before' \
    ! -name '*.after' -print | sort
}
run_without_profile() {  # run_without_profile <name> [runner...]; sets exit_code
  local name=$1
  shift
  snapshot >"$work/$name.before"
  (cd "$work/empty" && MESA_SHADER_CACHE_DISABLE=true XDG_DATA_HOME=$data QUILLMERE_TEST_URL=$site/$pages/storage_kill.html \
    "$@" "$shell" >"$work/$name.out" 2>"$work/$name.err") &
  shell_pid=$!
  pids+=("$shell_pid")
  bounded_wait
  snapshot >"$work/$name.after"
}
mkdir -p "$work/empty"

echo "not a folder" >"$work/data-file"
data=$work/data-file
run_without_profile parent-file
check "parent a file: exit 101" test "$exit_code" = 101
check "parent a file: the report names the OS error" \
  grep -q '^Failed to setup app: .*Not a directory' "$work/parent-file.err"
check "parent a file: nothing made anywhere" diff "$work/parent-file.before" "$work/parent-file.after"
check "parent a file: the file is unchanged" test "$(cat "$data")" = "not a folder"

# Root may write anywhere, so as root the shell runs as nobody for this case.
mkdir -p "$work/data-locked"
chmod 555 "$work/data-locked"
data=$work/data-locked
runner=()
if ((EUID == 0)); then
  chmod 755 "$work"
  chmod 777 "$work/empty"
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env env
          DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
          MESA_SHADER_CACHE_DISABLE=true HOME="$work/empty" XDG_DATA_HOME="$data"
          # The session's accessibility bus is root's, which nobody may reach, and GTK's
          # accessibility bridge leaks its address on that failure (a sanitizer build reports
          # it). A user's own session has its own bus; the test is about the profile folder.
          NO_AT_BRIDGE=1
          QUILLMERE_TEST_URL="$site/$pages/storage_kill.html"
          # The sanitizer build's options and suppressions (empty in the normal build).
          ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}"
          UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
fi
run_without_profile parent-locked "${runner[@]}"
check "parent not writable: exit 101" test "$exit_code" = 101 ||
  { echo "  exit code $exit_code; the error stream ends:"; tail -n 20 "$work/parent-locked.err"; }
check "parent not writable: the report names the OS error" \
  grep -q '^Failed to setup app: .*Permission denied' "$work/parent-locked.err"
check "parent not writable: nothing made anywhere" \
  diff "$work/parent-locked.before" "$work/parent-locked.after"
check "parent not writable: the folder is still empty" test -z "$(ls -A "$data")"

# 2. SIGKILL while the page writes to localStorage and IndexedDB; the next start finds every
# entry the page had seen committed.
start_shell writer "$site/$pages/storage_kill.html"
window=$(wait_for_window "$title")
check "kill: the page commits entries" wait_for_report 60 '^committed 40$'
helpers=$(pgrep -P "$shell_pid")
kill -KILL "$shell_pid"
wait "$shell_pid" 2>/dev/null
last=$(sed -n 's/^committed \([0-9]*\)$/\1/p' "$report" | sort -n | tail -1)
echo "kill: the shell was killed after entry $last was committed"
# WebKit's web and network processes see the shell go and end by themselves.
helpers_gone() {
  for _ in $(seq 100); do
    local alive=0
    for pid in $helpers; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive == 0)) && return 0
    sleep 0.1
  done
  return 1
}
check "kill: the shell had WebKit processes of its own" test -n "$helpers"
check "kill: WebKit's processes end within 10 s" helpers_gone
start_shell reader "$site/$pages/storage_kill.html?check=$last"
window=$(wait_for_window "$title")
check "kill: the next start opens the window" test -n "$window"
check "kill: the page has checked its entries" wait_for_report 60 '^done$'
check "kill: every committed entry is in IndexedDB and localStorage" \
  reported "checked $((last + 1)) indexeddb-missing=0 localstorage-missing=0"
grep '^checked ' "$report"
close_and_wait "$window"
check "kill: the next run exits with 0" test "$exit_code" = 0
check "kill: the next run wrote nothing to the error output" test ! -s "$work/reader.err"

echo "$passes passed, $failures failed"
((failures == 0))
