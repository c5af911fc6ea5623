#!/usr/bin/env bash
# The leak suppressions hide only the libraries' own leaks. With the options and suppression
# file of the programs that run WebKit, a text that JavaScriptCore returns to us and we do not
# free is still reported, from our own code, as is a plain block of ours; a canary that frees
# what it took reports nothing. A value of jsc_context_evaluate that we do not release keeps
# its context alive, and what then leaks are JavaScriptCore's own allocations, which the
# WebKit programs' file hides: so the programs that make their own contexts run with no
# suppression file, and there that leak is reported too.
#   suppressions_test.sh <leak_canary program>
set -uo pipefail
canary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0
check() {  # check <description> <command...>
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
    ((++passes))
  else
    echo "FAILED: $description"
    ((++failures))
  fi
}

[[ ${LSAN_OPTIONS:-} == *suppressions=* ]] || {
  echo "FAILED: LSAN_OPTIONS names no suppression file (run through the sanitizer test preset)"
  exit 1
}

run() {  # run <kind> [VAR=value...]: exit code in $work/<kind>.code, report in $work/<kind>.err
  local kind=$1
  shift
  env "$@" "$canary" "$kind" 2>"$work/$kind.err"
  echo $? >"$work/$kind.code"
}
without_suppressions=LSAN_OPTIONS=print_suppressions=0

reported() {  # reported <kind>: the canary failed with a leak report
  test "$(cat "$work/$1.code")" != 0 &&
    grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$work/$1.err"
}

# The frame that names our code: the canary's function, or (where the allocation was made in a
# library without frame pointers, whose own frames the unwinder steps over) the canary's
# line that called it.
reported_from() {  # reported_from <kind> <pattern>
  reported "$1" && grep -qE "^ +#[0-9]+ 0x[0-9a-f]+ in .*$2" "$work/$1.err"
}

run none
check "a canary that frees what it took exits with 0" test "$(cat "$work/none.code")" = 0
check "and nothing is reported" bash -c "! grep -q LeakSanitizer '$work/none.err'"

run plain
check "plain: the leak is reported from leak_plain" reported_from plain 'leak_plain .*leak_canary\.cpp'
run engine-string
check "engine-string: the text is reported from the canary" \
  reported_from engine-string 'leak_canary\.cpp'
run engine-value "$without_suppressions"
check "engine-value: with no suppression file, the kept context is reported" reported engine-value

for kind in none plain engine-string engine-value; do
  [[ $failures == 0 ]] || { echo "--- $kind:"; cat "$work/$kind.err"; }
done
echo "$passes passed, $failures failed"
((failures == 0))
