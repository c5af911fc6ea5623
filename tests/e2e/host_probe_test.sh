#!/usr/bin/env bash
# Runs the real GTK + WebKitGTK host (the host probe) under its own Xvfb and D-Bus session and
# checks what a user and a page see: the window, its first colour, the injected script, the
# ipc scheme from the local and a remote origin, window.close(), new windows, the dark
# theme, file drops, the missing-runtime dialog (also without the WebKitGTK module) and the
# exit codes.
# Usage: host_probe_test.sh <build dir> <source dir>
set -u

build=$1
source=$2
probe=$build/quillmere-host-probe
close_window=$build/tests/e2e/x11_close_window
drag_source=$build/tests/e2e/x11_file_drag_source
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$source/tests/e2e/e2e_lib.sh"
trap e2e_cleanup EXIT

start_probe() {  # start_probe <name> [VAR=value...]; output in $work/<name>.out
  local name=$1
  shift
  env "$@" "$probe" >"$work/$name.out" 2>"$work/$name.err" &
  probe_pid=$!
  pids+=("$probe_pid")
}

start_display || exit 1
export XDG_DATA_HOME=$work/share XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"

start_fixture_server "$source" "$source/tests/e2e/host_pages" || exit 1

# 1. The main window, its first colour, the page bridge on the local origin, the close box.
start_probe main
window=$(wait_for_window '^A/L Quillmere$')
check "the window titled A/L Quillmere opens" test -n "$window"
check "the page ran the injected script" wait_for_line "$work/main.out" '^message marker=injected$'
check "the ipc scheme answers the local page" \
  wait_for_line "$work/main.out" '^message ipc=200 error application/json "Command'
geometry=$(xwininfo -id "$window" 2>/dev/null)
check "inner size 1100 x 750" bash -c "grep -q 'Width: 1100' <<<'$geometry' && grep -q 'Height: 750' <<<'$geometry'"
check "no smaller than 360 x 400" bash -c "xprop -id $window WM_NORMAL_HINTS | grep -q 'minimum size: 360 by 400'"
check "painted red 16, green 20, blue 36" test "$(pixel 5 5)" = "srgb(16,20,36)"
check "the profile folder exists" test -d "$XDG_DATA_HOME/org.quillmere.desk"
check "the window has an icon" bash -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon ('"
"$close_window" "$window"
wait_for_exit "$probe_pid"
check "closing the window exits with 0" test "$exit_code" = 0
check "close-requested is raised" grep -q '^event shell://close-requested null window:main$' "$work/main.out"
check "destroyed is raised" grep -q '^event shell://destroyed null window:main$' "$work/main.out"

# 2. A remote page: the ipc scheme with its Origin; new-window requests open nothing.
start_probe remote QUILLMERE_PROBE_URL="$site/remote.html?desktop=1"
window=$(wait_for_window '^A/L Quillmere$')
check "the remote page ran the injected script" \
  wait_for_line "$work/remote.out" "^message origin=$site marker=injected$"
check "the ipc request carries the page's Origin" \
  wait_for_line "$work/remote.out" "^request POST ipc://localhost/plugin%3Aapp%7Cversion origin=$site$"
check "the remote page reads the ipc answer" wait_for_line "$work/remote.out" '^message ipc=200 error "Command'
check "window.open and target _blank navigate nothing" \
  wait_for_line "$work/remote.out" "^message still-here=$site/remote.html?desktop=1$"
check "no second window opened" test "$(xdotool search --onlyvisible --name '.' | wc -l)" = 1
wait_for_line "$work/remote.out" '^message during-navigation$'
check "a message posted while a navigation is pending comes from the document that posted it" \
  test "$(grep -A1 -x 'message during-navigation' "$work/remote.out" | sed -n 's/^message-from //p')" \
  = "$site/remote.html?desktop=1"
"$close_window" "$window"
wait_for_exit "$probe_pid"
check "the remote run exits with 0" test "$exit_code" = 0 ||
  { echo "  exit code $exit_code; the error stream ends:"; tail -n 30 "$work/remote.err"; }

# 3. window.close() removes the page only; the window stays in its colour until closed.
start_probe page_close QUILLMERE_PROBE_URL='shell://localhost/index.html#close'
window=$(wait_for_window '^A/L Quillmere$')
check "window.close() closes the web view" wait_for_line "$work/page_close.out" '^webview-closed main$'
check "the window stays" wait_for_window '^A/L Quillmere$' 20
check "the empty window shows its colour" test "$(pixel 500 300)" = "srgb(16,20,36)"
"$close_window" "$window"
wait_for_exit "$probe_pid"
check "closing the empty window exits with 0" test "$exit_code" = 0 ||
  { echo "  exit code $exit_code; the error stream ends:"; tail -n 30 "$work/page_close.err"; }

# 4. A desktop that prefers dark gives the page prefers-color-scheme: dark.
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
printf '[Settings]\ngtk-application-prefer-dark-theme=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
start_probe dark
window=$(wait_for_window '^A/L Quillmere$')
check "the page prefers dark" wait_for_line "$work/dark.out" '^message dark=true$'
"$close_window" "$window"
wait_for_exit "$probe_pid"
rm "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
start_probe light
window=$(wait_for_window '^A/L Quillmere$')
check "the page prefers light otherwise" wait_for_line "$work/light.out" '^message dark=false$'
"$close_window" "$window"
wait_for_exit "$probe_pid"

# 5. A dropped file raises the host's drag events and never reaches the page.
echo dropped >"$work/dropped file.txt"
start_probe drop QUILLMERE_PROBE_URL="$site/drop.html"
window=$(wait_for_window '^A/L Quillmere$')
wait_for_line "$work/drop.out" '^message loaded$'
"$drag_source" "$work/dropped file.txt" &
drag_pid=$!
pids+=("$drag_pid")
wait_for_window '^file drag source$' >/dev/null
xdotool mousemove 60 60 mousedown 1 && sleep 0.3
xdotool mousemove 80 80 && sleep 0.3
xdotool mousemove 300 300 && sleep 0.5
xdotool mousemove 600 400 && sleep 0.5
xdotool mouseup 1
check "drag-enter with the path" wait_for_line "$work/drop.out" \
  "^event shell://drag-enter {\"paths\":\[\"$work/dropped file.txt\"\],\"position\":{\"x\":300.0,\"y\":300.0}} any-label:main$"
check "drag-drop with the path" wait_for_line "$work/drop.out" \
  "^event shell://drag-drop {\"paths\":\[\"$work/dropped file.txt\"\],\"position\":{\"x\":600.0,\"y\":400.0}} any-label:main$"
kill "$drag_pid"
check "the page saw no drop and did not navigate" \
  bash -c "! grep -qE '^message (page-drop|page-dragover|unloading)' '$work/drop.out'"
"$close_window" "$window"
wait_for_exit "$probe_pid"
check "the drop run exits with 0" test "$exit_code" = 0

# 6. No runtime: the dialog titled Error, then exit 101 with the report; once as the test
# switch simulates it, once with WebKitGTK's module missing beside the program, whose reason
# also goes to the error stream.
missing_runtime() {  # missing_runtime <name>; after start_probe <name> ...
  local dialog
  dialog=$(wait_for_window '^Error$')
  check "$1: the missing-runtime dialog shows" test -n "$dialog"
  "$close_window" "$dialog"
  wait_for_exit "$probe_pid"
  check "$1: dismissing it exits with 101" test "$exit_code" = 101
  check "$1: the report names the missing runtime" grep -q \
    '^Failed to setup app: runtime error: Could not find the webview runtime, make sure it is installed$' \
    "$work/$1.err"
}
start_probe missing QUILLMERE_TEST_FAIL=runtime
missing_runtime missing
# Sanitizer builds link WebKitGTK into the program and load no module.
if readelf -d "$probe" | grep -q 'libwebkit2gtk'; then
  echo "skipped: the probe links WebKitGTK itself, so it needs no module"
else
  mkdir -p "$work/alone"
  cp "$probe" "$work/alone/"
  probe=$work/alone/$(basename "$probe") start_probe alone
  missing_runtime alone
  check "alone: the error stream says where the module was looked for" grep -qxF \
    "WebKitGTK could not be loaded: quillmere-webkitgtk.so was not found; looked for $work/alone/quillmere-webkitgtk.so $work/lib/quillmere/quillmere-webkitgtk.so" \
    "$work/alone.err"
fi

# 7. The desktop's colour scheme, followed while running: the window's theme event and the
# page's prefers-color-scheme change with it.
mkfifo "$work/portal.in"
/usr/bin/python3 "$source/tests/e2e/fake_appearance_portal.py" light <"$work/portal.in" \
  >"$work/portal.out" 2>&1 &
pids+=($!)
exec 6>"$work/portal.in"
if wait_for_line "$work/portal.out" '^ready$'; then
  # Dark before the program starts: its first read of the portal decides the first theme.
  echo dark >&6
  wait_for_line "$work/portal.out" '^changed dark$'
  start_probe follow
  window=$(wait_for_window '^A/L Quillmere$')
  check "dark from the start while the desktop is dark" \
    wait_for_line "$work/follow.out" '^message dark=true$'
  echo light >&6
  check "theme-changed light for the window" \
    wait_for_line "$work/follow.out" '^event shell://theme-changed "light" window:main$'
  check "the page follows to light" wait_for_line "$work/follow.out" '^message dark-changed=false$'
  echo dark >&6
  check "theme-changed dark for the window" \
    wait_for_line "$work/follow.out" '^event shell://theme-changed "dark" window:main$'
  check "the page follows to dark" wait_for_line "$work/follow.out" '^message dark-changed=true$'
  "$close_window" "$window"
  wait_for_exit "$probe_pid"
else
  check "the stand-in appearance portal starts" false
fi
exec 6>&-

echo "$failures failure(s)"
((failures == 0))
