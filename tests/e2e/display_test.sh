#!/usr/bin/env bash
# The whole-program tests' private display holds for the program started on it: after the
# session bus (the display's first client) and another client have come and gone, the server
# has not reset (a reset would clear the root window's properties, and while it runs it
# refuses connections: "cannot open the display").
#   display_test.sh <source dir>
set -uo pipefail
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$1/tests/e2e/e2e_lib.sh"
trap e2e_cleanup EXIT

start_display || exit 1
xprop -root -f QUILLMERE_DISPLAY_TEST 8s -set QUILLMERE_DISPLAY_TEST kept
check "a client's mark on the display outlives the client (the server does not reset)" \
  grep -qF '"kept"' <(xprop -root QUILLMERE_DISPLAY_TEST 2>&1)
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
