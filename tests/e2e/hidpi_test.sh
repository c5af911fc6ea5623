#!/usr/bin/env bash
# The real test shell at twice the pixel density (GDK_SCALE=2) under its own Xvfb: the window
# keeps its logical size in twice the pixels, its minimum size scales the same way, the page
# sees devicePixelRatio 2, and the window carries the program's application id as its class.
# Usage: hidpi_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3" 2560x1600

title='^A/L Quillmere$'

export GDK_SCALE=2
start_fixture_server "$source" "$source/tests/e2e/shell_pages" "$report" || exit 1

start_shell hidpi "$site/screen.html"
window=$(wait_for_window "$title")
check "the window opens" test -n "$window"
check "the page has reported" wait_for_line "$report" '^done$'
check "the page sees devicePixelRatio 2" reported 'device-pixel-ratio=2'
check "the page is 1100 x 750 CSS pixels" reported 'inner-size=1100x750'
geometry=$(xwininfo -id "$window" 2>/dev/null)
check "the window is 2200 x 1500 pixels" \
  bash -c "grep -q 'Width: 2200$' <<<'$geometry' && grep -q 'Height: 1500$' <<<'$geometry'"
hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)
check "its minimum size is 720 x 800 pixels" grep -q 'minimum size: 720 by 800' <<<"$hints"
check "its class is the application id" \
  grep -qxF 'WM_CLASS(STRING) = "org.quillmere.desk", "org.quillmere.desk"' \
  <(xprop -id "$window" WM_CLASS 2>/dev/null)
close_and_wait "$window"
check "closing the window exits with 0" test "$exit_code" = 0

echo "$passes passed, $failures failed"
((failures == 0))
