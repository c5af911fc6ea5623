#!/usr/bin/env bash
# Downloads on Linux as a user meets them, under its own Xvfb and accessibility bus: a click on
# a link to a file sent as an attachment saves exactly its bytes under the sent name in the
# download folder (~/Downloads, made, when XDG names none; a second one gets " (1)"), and the
# window's download bar shows the name with "Open" and "Show in folder", as a screen reader
# finds it through AT-SPI, in the window's light or dark theme, reached with Tab, its lines
# closing by themselves or with their close button; a server that stops halfway leaves neither
# the file nor its partial file in the XDG download folder, and the bar says why with "Try
# again"; one still running shows its progress, and closing the window then leaves nothing
# either; a download folder that cannot be written gives that reason, nothing is written, and
# "Try again" saves the file once it can be.
# Usage: download_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3"

title='^A/L Quillmere$'
site_folder=$work/site
mkdir -p "$site_folder"
cp "$source/tests/e2e/download_pages/"* "$site_folder/"
# 300 kB of every byte value in a scrambled order, so that a cut, a change or a text
# conversion shows.
/usr/bin/python3 -c 'import random, sys; random.seed(26); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(300_000)))' \
  >"$site_folder/results.pdf"

# GTK reaches the accessibility bus through the session bus, which starts it on demand.
unset NO_AT_BRIDGE
export FIXTURE_LOG_DOCUMENTS=1
server_report=$work/server-report
start_fixture_server "$source" "$site_folder" "$server_report" || exit 1

# The accessibility tree of the shell's windows, in $work/tree.
tree() { /usr/bin/python3 "$source/tests/e2e/accessible_tree.py" "$shell_pid" >"$work/tree" 2>/dev/null; }

# Up to 30 s for the tree to hold a line matching each pattern (grep -E, whole line after the
# indentation).
tree_shows() {  # tree_shows <pattern>...
  for _ in $(seq 60); do
    if tree; then
      local pattern all=1
      for pattern in "$@"; do
        grep -qE "^ *($pattern)$" "$work/tree" || { all=0; break; }
      done
      ((all)) && return 0
    fi
    sleep 0.5
  done
  echo "  the tree reads:"
  grep -vE '^ *(filler|panel|frame)?$' "$work/tree" | head -60
  return 1
}

# Up to `seconds` for the bar to show no line.
no_line_within() {  # no_line_within <seconds>
  for _ in $(seq $(($1 * 2))); do
    tree && ! grep -q '^ *panel|' "$work/tree" && return 0
    sleep 0.5
  done
  return 1
}

# Up to 30 s for a file to be there.
appears() {  # appears <path>
  for _ in $(seq 300); do
    [[ -e "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Starts the shell at the page and waits until it has loaded it; sets window. Each start has
# a profile of its own, so that no page comes from an earlier one's cache.
open_page() {  # open_page <name> [runner...]
  local name=$1
  shift
  export XDG_DATA_HOME=$work/share-$name XDG_CACHE_HOME=$work/cache-$name
  : >"$server_report"
  : >"$report"
  if (($#)); then
    "$@" env QUILLMERE_TEST_URL="$site/index.html" "$shell" >"$work/$name.out" \
      2>"$work/$name.err" &
    shell_pid=$!
    pids+=("$shell_pid")
  else
    start_shell "$name" "$site/index.html"
  fi
  window=$(wait_for_window "$title") || { echo "FAILED: no window"; return 1; }
  wait_for_line "$server_report" '^document /index.html' || { echo "FAILED: no page"; return 1; }
  sleep 1  # drawn
}

# The grey level (0-255) of the bar's background: a point of the window's bottom line, left of
# its buttons and right of its texts.
bar_grey() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "1x1+$((X + WIDTH / 2))+$((Y + HEIGHT - 8))" -colorspace gray \
    -format '%[fx:int(maxima*255)]' info: 2>/dev/null
}

# Up to 5 s of Tab presses for the keyboard focus to reach a button of the bar.
tab_reaches_bar() {
  for _ in $(seq 10); do
    xdotool key Tab
    sleep 0.3
    tree && grep -qE '^ *push button\|(Open|Show in folder|Close|Try again)\|.*\|focused$' \
      "$work/tree" && return 0
  done
  echo "  the tree reads:"
  cat "$work/tree"
  return 1
}

click_link() {  # click_link <y in the page>: the page's links are 120 px high, one below the other
  xdotool mousemove --window "$window" 200 "$1" click 1
}

# 1. No XDG download folder: ~/Downloads, made for the first download.
downloads=$HOME/Downloads
open_page first || exit 1
check "the home has no download folder yet" test ! -e "$downloads"
click_link 60
check "the attachment is saved under the sent name" appears "$downloads/results.pdf"
check "its bytes are exactly the sent ones" cmp "$site_folder/results.pdf" "$downloads/results.pdf"
check "the bar names the file, with Open and Show in folder (AT-SPI)" \
  tree_shows 'panel\|Download results\.pdf\|Saved' 'label\|results\.pdf' 'push button\|Open' \
  'push button\|Show in folder'
grey=$(bar_grey)
check "light theme: the bar is light ($grey)" test "${grey:-0}" -gt 200
check "Tab moves the keyboard focus from the page to the bar's buttons" tab_reaches_bar
click_link 60
check "a second download of the same name gets (1)" appears "$downloads/results (1).pdf"
check "its bytes are exactly the sent ones too" \
  cmp "$site_folder/results.pdf" "$downloads/results (1).pdf"
check "the bar has a line for each" \
  tree_shows 'panel\|Download results\.pdf\|Saved' 'panel\|Download results \(1\)\.pdf\|Saved'
check "the folder holds the two files and nothing else" \
  test "$(ls -A "$downloads")" = "results (1).pdf"$'\n'"results.pdf"
check "the saved lines close by themselves after 20 seconds" no_line_within 30
stop_shell
check "the shell ends with 0 and a clean error stream" ended_cleanly first

# 2. The XDG download folder (missing, so made) and a server that stops halfway, in the dark
# theme.
saved="$HOME/Saved files"
echo "XDG_DOWNLOAD_DIR=\"\$HOME/Saved files\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
printf '[Settings]\ngtk-application-prefer-dark-theme=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
open_page dropped || exit 1
click_link 180
check "the bar shows the failure and Try again (AT-SPI)" \
  tree_shows 'panel\|Download results\.pdf\|The connection was lost before the file was complete\.' \
  'push button\|Try again'
grey=$(bar_grey)
check "dark theme: the bar is dark ($grey)" test "${grey:-255}" -lt 80
check "the XDG download folder was made" test -d "$saved"
check "nothing is left there: no file, no partial file" test -z "$(ls -A "$saved")" ||
  ls -la "$saved"
click_link 300
check "a download that stalls halfway shows its name and progress (AT-SPI)" \
  tree_shows 'panel\|Download results\.pdf\|150\.0 kB of 300\.0 kB' 'label\|results\.pdf'
check "meanwhile it is there under its partial name only" \
  test -e "$saved/results.pdf.part" -a ! -e "$saved/results.pdf"
stop_shell
check "closing the window cancels it, and nothing is left" test -z "$(ls -A "$saved")" ||
  ls -la "$saved"
check "the shell ends with 0 and a clean error stream" ended_cleanly dropped
rm -f "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"

# 3. A download folder that cannot be written. Root may write anywhere, so as root the shell
# runs without that capability.
locked=$work/locked
mkdir -p "$locked"
chmod 555 "$locked"
echo "XDG_DOWNLOAD_DIR=\"$locked\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
runner=(env)
((EUID == 0)) && runner=(setpriv --inh-caps=-dac_override --bounding-set=-dac_override)
open_page locked "${runner[@]}" || exit 1
click_link 60
check "the bar gives the reason and Try again (AT-SPI)" \
  tree_shows 'panel\|Download results\.pdf\|The download folder is not writable\.' \
  'push button\|Try again'
check "nothing is written" test -z "$(ls -A "$locked")"
chmod 755 "$locked"
check "Try again, with the folder writable now, saves the file (AT-SPI)" \
  /usr/bin/python3 "$source/tests/e2e/accessible_tree.py" "$shell_pid" --press 'Try again'
check "the file is saved" appears "$locked/results.pdf"
check "its bytes are exactly the sent ones" cmp "$site_folder/results.pdf" "$locked/results.pdf"
check "the bar shows it saved" \
  tree_shows 'panel\|Download results\.pdf\|Saved'
check "the failed line has gone" test "$(grep -c '^ *panel|' "$work/tree")" = 1
check "the close button closes the line (AT-SPI)" \
  /usr/bin/python3 "$source/tests/e2e/accessible_tree.py" "$shell_pid" --press Close
check "no line is left" no_line_within 5
stop_shell
check "the shell ends with 0 and a clean error stream" ended_cleanly locked

echo "$passes passed, $failures failed"
((failures == 0))
