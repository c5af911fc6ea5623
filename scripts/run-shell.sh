#!/usr/bin/env bash
# Starts the shell built by `make linux`. With a display it simply runs the program. Without
# one (a server, a container) it starts a private Xvfb and D-Bus session, waits until the
# window "A/L Quillmere" has appeared and its page has loaded (offline: the shell's page saying
# that Quillmere cannot be reached), saves a screenshot of the window to build/screenshot.png,
# closes the window the way a close box does and exits with the program's exit code.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/linux/quillmere
close_window=$root/build/linux/tests/e2e/x11_close_window
screenshot=$root/build/screenshot.png

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "run-shell: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

echo "run-shell: no display; running the shell on a private Xvfb ($DISPLAY)"
"$program" "$@" &
program_pid=$!

# Up to 15 s for the window, then a few seconds for the page to load or fail.
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name '^A/L Quillmere$' 2>/dev/null | head -1)
  [[ -n "$window" ]] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -n "$window" ]]; then
  # From outside, a finished load is a window that shows more than its bare background and
  # then holds still; up to 20 s for that.
  previous=
  for _ in $(seq 40); do
    import -window "$window" "$work/shot.png" 2>/dev/null || { sleep 0.5; continue; }
    read -r colours signature < <(identify -format '%k %#' "$work/shot.png" 2>/dev/null)
    ((${colours:-1} > 1)) && [[ "$signature" == "$previous" ]] && break
    previous=$signature
    sleep 0.5
  done
  mkdir -p "$(dirname "$screenshot")"
  cp "$work/shot.png" "$screenshot" && echo "run-shell: screenshot saved to $screenshot"
  "$close_window" "$window"
else
  echo "run-shell: the window did not appear within 15 s" >&2
  kill "$program_pid" 2>/dev/null
fi
wait "$program_pid"
status=$?
echo "run-shell: the shell exited with $status"
exit "$status"
