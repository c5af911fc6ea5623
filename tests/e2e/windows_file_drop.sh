#!/usr/bin/env bash
# The host probe on the Win32 host under Wine, with the stand-in WebView2Loader.dll beside it:
# a file dragged from another process onto the runtime's window, through OLE's own drag loop,
# reaches the host's drop target, is reported to the host with its path where it enters and
# where it drops, and never reaches the runtime's own target, whose drop would navigate the
# page to the file.
#   windows_file_drop.sh <quillmere-host-probe.exe> <stand-in WebView2Loader.dll> <source dir>
#                        <windows_file_drag_source.exe>
set -uo pipefail
probe=$1
stand_in=$2
source_dir=$3
drag_source=$4
work=$(mktemp -d)
source "$source_dir/tests/e2e/e2e_lib.sh"
source "$source_dir/tests/e2e/wine_lib.sh"
stand_in_app "$probe" "$stand_in" quillmere-host-probe.exe
export QUILLMERE_FAKE_WEBVIEW2_PAGE=idle
# Wine hands the drag source its arguments in the locale's encoding.
export LC_ALL=C.UTF-8

start_display || exit 1
wine_boot

dropped="$work/Lettre à Zoë.txt"
echo dropped >"$dropped"
dropped_windows="Z:${dropped//\//\\}"
dropped_json=${dropped_windows//\\/\\\\}

timeout 240 wine "$work/app/quillmere-host-probe.exe" >"$work/out" 2>"$work/err" &
probe_pid=$!
window=$(wait_for_window '^A/L Quillmere$' 600)
check "the probe's window opens" test -n "$window"
check "the page starts" wait_for_line "$log" '^Page\.Idle'
check "the runtime's window gets the host's drop target in place of its own" \
  wait_for_line "$log" '^RuntimeDropTarget\.Released'

# Enters at 300, 200 of the runtime's window (which covers the web view), drops at 600, 400.
timeout 60 wine "$drag_source" "$dropped_windows" 300 200 600 400 >"$work/drag.out" 2>&1
check "the drop is taken as a copy" test $? -eq 0
probe_line() { tr -d '\r' <"$work/out" | grep -qxF -- "$1"; }  # the probe's \r\n lines
check "drag-enter with the Windows path, in UTF-8" probe_line \
  "event shell://drag-enter {\"paths\":[\"$dropped_json\"],\"position\":{\"x\":300.0,\"y\":200.0}} any-label:main"
check "drag-over follows the cursor" probe_line \
  'event shell://drag-over {"position":{"x":600.0,"y":400.0}} any-label:main'
check "drag-drop with the path, where it dropped" probe_line \
  "event shell://drag-drop {\"paths\":[\"$dropped_json\"],\"position\":{\"x\":600.0,\"y\":400.0}} any-label:main"
check "the runtime's own target saw no drop" bash -c "! grep -q '^Page\.DropNavigates' '$log'"
check "and the page navigated nowhere else" test "$(grep -c '^WebView\.Navigate ' "$log")" -eq 1

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key alt+F4
wait_for_exit "$probe_pid"
check "a close request ends the probe with 0" test "$exit_code" -eq 0
check "nothing on the error stream" test ! -s "$work/err"

if [[ $failures -ne 0 ]]; then
  echo "--- the drag source"; cat "$work/drag.out"
  echo "--- the probe's output"; cat "$work/out"
  echo "--- the probe's error stream"; cat "$work/err"
  echo "--- the stand-in's log"; cut -c1-300 "$log"
fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
