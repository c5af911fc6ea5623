# Shared helpers of the end-to-end scripts: checks, bounded waits, a private Xvfb and D-Bus
# session, and the loopback fixture server. Source it after setting `work` to a temp folder.

failures=0
passes=0
pids=()

e2e_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}

check() {  # check <description> <command...>; returns 1 when the check fails
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
    passes=$((passes + 1))
  else
    echo "FAILED: $description"
    failures=$((failures + 1))
    return 1
  fi
}

# Waits up to 30 s for a line matching the pattern in a file.
wait_for_line() {  # wait_for_line <file> <grep pattern>
  for _ in $(seq 300); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

wait_for_window() {  # wait_for_window <name pattern> [tenths of a second]; prints the window id
  for _ in $(seq "${2:-300}"); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_for_exit() {  # wait_for_exit <pid>; sets exit_code
  wait "$1"
  exit_code=$?
}

pixel() {  # pixel <x> <y>: the screen's colour there as srgb(r,g,b)
  import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 | grep -o 'srgb([0-9,]*)'
}

first_line() {  # first_line <file>: waits up to 30 s for the file's first line
  for _ in $(seq 300); do
    [[ -s "$1" ]] && { head -1 "$1"; return 0; }
    sleep 0.1
  done
  return 1
}

# An X server resets when its last client leaves, and refuses connections while it does. The
# first client here (dbus-launch) comes and goes, so a program started next could find the
# server resetting: "cannot open the display", the more often the busier the machine (other X
# servers starting and stopping, each compiling its keymap). -noreset keeps the server as it is.
start_display() {  # [screen size, default 1920x1080]; a display and a session bus of our own
  Xvfb -displayfd 5 -screen 0 "${1:-1920x1080}x24" -nolisten tcp -noreset 5>"$work/display" \
    2>/dev/null &
  pids+=($!)
  local number
  for _ in $(seq 300); do
    number=$(head -1 "$work/display" 2>/dev/null)
    [[ $number =~ ^[0-9]+$ ]] && break
    sleep 0.1
  done
  [[ $number =~ ^[0-9]+$ ]] || { echo "FAILED: Xvfb did not start"; return 1; }
  export DISPLAY=:$number
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
}

start_fixture_server() {  # start_fixture_server <source dir> <folder> [report file]; sets site
  /usr/bin/python3 "$1/tests/e2e/fixture_server.py" "${@:2}" >"$work/port" &
  pids+=($!)
  local port
  port=$(first_line "$work/port") || { echo "FAILED: fixture server did not start"; return 1; }
  site=http://127.0.0.1:$port
}
