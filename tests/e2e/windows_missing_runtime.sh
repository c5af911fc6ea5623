#!/usr/bin/env bash
# The Windows program under Wine without a web view runtime: the main window opens with its
# title, its client size and limits and its background colour, one "Error" dialog tells the
# user, and dismissing it ends the program with 101 and the runtime error. The profile folder
# has been made under the prefix's local application data folder all the same.
#   windows_missing_runtime.sh <quillmere.exe> <source dir>
set -uo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
source "$source_dir/tests/e2e/e2e_lib.sh"
source "$source_dir/tests/e2e/wine_lib.sh"

start_display || exit 1
wine_boot

timeout 240 wine "$program" >"$work/out" 2>"$work/err" &
program_pid=$!

main=$(wait_for_window '^A/L Quillmere$' 600)
check "the main window opens with its title" test -n "$main"
dialog=$(wait_for_window '^Error$' 300)
check "an \"Error\" dialog opens" test -n "$dialog"
check "exactly one" test "$(xdotool search --onlyvisible --name '^Error$' | wc -l)" -eq 1
sleep 1

# The client area is what the background colour covers, measured across the middle of the
# window (the icon in the title bar has that colour too).
import -window root "$work/screen.png"
read -r x y width height < <(xwininfo -id "$main" |
  awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
       /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
covered() {  # covered <geometry>: how many pixels of that strip have the background colour
  convert "$work/screen.png" -crop "$1" +repage -fill black +opaque 'rgb(16,20,36)' \
    -fill white -opaque 'rgb(16,20,36)' -format '%[fx:round(mean*w*h)]' info:
}
client_width=$(covered "${width}x1+${x}+$((y + height / 2))")
client_height=$(covered "1x${height}+$((x + width / 2))+${y}")
check "the client area is 1100 x 750 at scale 1" test "$client_width x $client_height" = "1100 x 750"
check "it shows red 16, green 20, blue 36" \
  test "$(pixel $((x + width / 2)) $((y + height / 2)))" = "srgb(16,20,36)"

# Dragging the bottom-right corner towards the origin stops at the minimum client size.
frame_width=$((width - 1100))
frame_height=$((height - 750))
xdotool mousemove $((x + width - 2)) $((y + height - 2)) mousedown 1
sleep 0.3
xdotool mousemove $((x + 300)) $((y + 300))
sleep 0.3
xdotool mousemove $((x + 100)) $((y + 100))
sleep 0.3
xdotool mouseup 1
sleep 1
size=$(xwininfo -id "$main" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
check "it cannot be made smaller than 360 x 400" \
  test "$size" = "$((360 + frame_width)) $((400 + frame_height))"

# Wine 8's task dialog ignores Escape; a click on its OK button dismisses it.
read -r dialog_width dialog_height < <(xwininfo -id "$dialog" |
  awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
xdotool mousemove --window "$dialog" $((dialog_width - 52)) $((dialog_height - 22)) click 1
wait_for_exit "$program_pid"
check "dismissing it ends the program with 101" test "$exit_code" -eq 101
check "the error stream carries the runtime error" grep -q \
  "^Failed to setup app: runtime error: Could not find the webview runtime, make sure it is installed" \
  <(tr -d '\r' <"$work/err")
check "the profile folder was made under the local application data folder" \
  test -d "$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local)/org.quillmere.desk"

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
