# Helpers for the end-to-end scripts that run the real test shell: start it at an address,
# read its reports, end it within bounds, read the text its page shows. A script sources it
# and calls shell_test_start first; one that sets up on its own sources it after e2e_lib.sh,
# with `shell`, `work`, `report` and (for X11) `close_window` set.

# The start every such script shares: its arguments as `shell`, `build` and `source`, a work
# folder `work` that is removed on exit with every process in `pids`, e2e_lib.sh, `report` and
# `close_window`, then a display (of the given size) with a session bus and a private home.
# Exits the script when the display does not start.
shell_test_start() {  # shell_test_start <program> <build dir> <source dir> [screen size]
  shell=$1
  build=$2
  source=$3
  close_window=$build/tests/e2e/x11_close_window
  work=$(mktemp -d)
  report=$work/report
  # shellcheck source=tests/e2e/e2e_lib.sh
  source "$source/tests/e2e/e2e_lib.sh"
  trap e2e_cleanup EXIT
  start_display "${4:-}" || exit 1
  use_private_home
}

use_private_home() {  # HOME and the XDG folders in the work folder, so no run sees another's
  export HOME=$work/home XDG_DATA_HOME=$work/share XDG_CONFIG_HOME=$work/config \
    XDG_CACHE_HOME=$work/cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/gtk-3.0"
}

start_shell() {  # start_shell <name> <address> [args...]; error output in $work/<name>.err
  local name=$1 address=$2
  shift 2
  : >"$report"
  QUILLMERE_TEST_URL=$address "$shell" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  shell_pid=$!
  pids+=("$shell_pid")
}

reported() {  # reported <exact line>: the page has reported that line
  grep -qxF -- "$1" "$report"
}

# Up to 15 s for the shell to end; a shell that does not is killed (and its code is not 0).
bounded_wait() {  # bounded_wait; sets exit_code
  for _ in $(seq 150); do
    kill -0 "$shell_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$shell_pid" 2>/dev/null
  wait_for_exit "$shell_pid"
}

close_and_wait() {  # close_and_wait <window id>; sets exit_code
  [[ -n "$1" ]] && "$close_window" "$1"
  bounded_wait
}

stop_shell() {  # stop_shell: asks the shell to end (SIGTERM, which closes its windows), then bounded_wait
  kill -TERM "$shell_pid" 2>/dev/null
  bounded_wait
}

# Up to `tenths` tenths of a second for a file to hold more than `n` lines that read `line`.
lines_above() {  # lines_above <file> <line> <n> <tenths>
  for _ in $(seq "$4"); do
    (($(grep -cx -- "$2" "$1") > $3)) && return 0
    sleep 0.1
  done
  return 1
}

# The last shell ended with 0 and wrote nothing on its error stream (no fatal report, no
# sanitizer report), apart from lines matching an optional pattern of known outside noise;
# otherwise prints the code and the stream's end.
ended_cleanly() {  # ended_cleanly <name given to start_shell> [ignored lines, grep -E pattern]
  if [[ $exit_code == 0 ]] && ! grep -vE -e "${2:-^$}" "$work/$1.err" | grep -q .; then
    return 0
  fi
  echo "  exit code $exit_code; the error stream ends:"
  tail -n 30 "$work/$1.err"
  return 1
}

free_port() {  # a loopback port nobody listens on (at the time of asking)
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# A fixture server on a given port (one the shell has failed to reach). Page loads are
# reported with their Sec-Fetch-Site: "cross-site" when the shell's page asked for it (it has
# no origin of its own), "none" when the shell loaded it by itself.
service_on() {  # service_on <port> <folder>
  FIXTURE_LOG_DOCUMENTS=1 FIXTURE_PORT=$1 /usr/bin/python3 "$source/tests/e2e/fixture_server.py" \
    "$2" "$report" >"$work/service-$1" &
  pids+=($!)
  first_line "$work/service-$1" >/dev/null
}

# A server on the port that accepts each connection and closes it at once, writing a line
# "dropped" to $work/dropper for each: loads there fail, and each attempt can be counted.
start_dropper() {  # start_dropper <port>; sets dropper
  /usr/bin/python3 - "$1" >"$work/dropper" <<'PY' &
import socket, sys
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", int(sys.argv[1])))
server.listen()
print("ready", flush=True)
while True:
    connection, _ = server.accept()
    print("dropped", flush=True)
    connection.close()
PY
  dropper=$!
  pids+=("$dropper")
  first_line "$work/dropper" >/dev/null
}

stop_dropper() {
  kill "$dropper" 2>/dev/null
  wait "$dropper" 2>/dev/null
}

# The text the page shows, as a user would copy it: select all, copy, read the clipboard.
page_text() {  # page_text <window id>
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers ctrl+a ctrl+c
  timeout 5 xclip -o -selection clipboard 2>/dev/null
  # A click on the page's empty corner clears the selection again, as it would for a user.
  xdotool mousemove --window "$1" 5 5 click 1
}

# Up to `tenths` tenths of a second for the page to show a text.
wait_for_text() {  # wait_for_text <window id> <fixed text> [tenths, default 300]
  local deadline=$((SECONDS + ${3:-300} / 10))
  while ((SECONDS < deadline)); do
    page_text "$1" >"$work/page.txt"
    grep -qF -- "$2" "$work/page.txt" && return 0
    sleep 0.3
  done
  return 1
}

# Up to `seconds` for a report line, for waits longer than wait_for_line's.
wait_for_report() {  # wait_for_report <seconds> <grep pattern>
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    grep -q -- "$2" "$report" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
