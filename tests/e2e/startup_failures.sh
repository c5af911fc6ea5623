#!/usr/bin/env bash
# Start-up failures of the test shell: each ends the process with 101 and its report on the
# standard error stream, and opens no window.
#   startup_failures.sh <quillmere-testshell> [runner, e.g. scripts/wine-run.sh]
set -uo pipefail
shell=$1
runner=${2:-}
failures=0
passes=0

run_shell() {  # run_shell <fail step> -> sets status and err
  local err_file
  err_file=$(mktemp)
  QUILLMERE_TEST_FAIL=$1 $runner "$shell" --some-argument >/dev/null 2>"$err_file"
  status=$?
  err=$(tr -d '\r' <"$err_file")
  rm -f "$err_file"
}

expect() {  # expect <description> <condition...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    printf '%s\n' "--- standard error ---" "$err" "---"
    failures=$((failures + 1))
  fi
}

line() { sed -n "${1}p" <<<"$err"; }

run_shell definition
expect "definition failure exits 101" test "$status" -eq 101
expect "definition failure reports the definition thread" \
  grep -q "^thread 'generated shell context creation' panicked at .*:[0-9]*:[0-9]*:$" <<<"$(line 1)"
expect "definition failure gives the builder's message" grep -q "definition" <<<"$(line 2)"
expect "definition failure tells how to get a backtrace" grep -q "QUILLMERE_BACKTRACE=1" <<<"$(line 3)"
expect "definition failure ends with the panic line" \
  test "$(line 4)" = 'the generated Shell `Context` panicked during creation'

# An exception thrown on the definition thread ends the same way, never with an abort.
run_shell definition-exception
expect "a definition exception exits 101" test "$status" -eq 101
expect "a definition exception reports the definition thread" \
  grep -q "^thread 'generated shell context creation' panicked at .*:[0-9]*:[0-9]*:$" <<<"$(line 1)"
expect "a definition exception gives its message" grep -q "definition-exception" <<<"$(line 2)"
expect "a definition exception ends with the panic line" \
  test "$(line 4)" = 'the generated Shell `Context` panicked during creation'

run_shell host
expect "host failure exits 101" test "$status" -eq 101
expect "host failure reports the main thread" \
  grep -q "^thread 'main' panicked at .*:[0-9]*:[0-9]*:$" <<<"$(line 1)"
expect "host failure names the program and the error" grep -q "^Quillmere failed to start: .\+" <<<"$(line 2)"
expect "host failure writes nothing after the report" test "$(wc -l <<<"$err")" -eq 3

# Without a display the event loop cannot be set up: the same report as any other failure
# while the host is assembled (natively only: Wine needs a display to run at all).
if [[ -z $runner ]]; then
  err_file=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u GDK_BACKEND "$shell" >/dev/null 2>"$err_file"
  status=$?
  err=$(cat "$err_file")
  rm -f "$err_file"
  expect "no display exits 101" test "$status" -eq 101
  expect "no display reports the main thread" \
    grep -q "^thread 'main' panicked at .*:[0-9]*:[0-9]*:$" <<<"$(line 1)"
  expect "no display is a start-up failure that names the display" \
    test "$(line 2)" = 'Quillmere failed to start: cannot open the display'
fi

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
