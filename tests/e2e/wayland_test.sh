#!/usr/bin/env bash
# The real test shell as a native Wayland client of a headless Weston of its own (with its own
# runtime folder and session bus): the fixture page loads, its bridge call is refused, and it
# sees the colour scheme the desktop prefers; a main address whose server drops every
# connection is loaded again by the shell itself once a real server answers there.
# Usage: wayland_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

shell=$1
source=$3
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$source/tests/e2e/e2e_lib.sh"
# shellcheck source=tests/e2e/shell_lib.sh
source "$source/tests/e2e/shell_lib.sh"
trap e2e_cleanup EXIT

report=$work/report
socket=quillmere-e2e-$$
# Headless Weston has no seat: GTK (in the shell and in WebKit's web process) complains that it
# finds no keyboard. That, and blank lines, are the only lines a clean run writes here.
seatless="^$|Gdk-CRITICAL .*gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT \\(seat\\)' failed$"

unset DISPLAY
use_private_home
export XDG_RUNTIME_DIR=$work/runtime GDK_BACKEND=wayland
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break
  sleep 0.1
done
check "Weston's headless compositor starts" test -S "$XDG_RUNTIME_DIR/$socket"
export WAYLAND_DISPLAY=$socket
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
start_fixture_server "$source" "$source/tests/e2e/shell_pages" "$report" || exit 1

# The desktop prefers dark; the page must see it.
printf '[Settings]\ngtk-application-prefer-dark-theme=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
start_shell wayland "$site/screen.html"
check "the page loads and reports" wait_for_line "$report" '^done$'
check "the bridge is there" reported 'isShell=true'
check "the bridge call is refused" reported 'version=Command plugin:app|version not allowed by ACL'
check "the page sees the dark scheme" reported 'dark=true'
check "the shell is still running" kill -0 "$shell_pid"
stop_shell
check "wayland: ending the shell closes its window and ends with 0, cleanly" \
  ended_cleanly wayland "$seatless"

# A server that closes every connection at once: the load fails; then the real one answers.
port=$(free_port)
start_dropper "$port"
start_shell retry "http://127.0.0.1:$port/service.html"
check "the first load reached a server that dropped it" wait_for_line "$work/dropper" '^dropped$'
stop_dropper
service_on "$port" "$source/tests/e2e/shell_pages"
check "the shell loads the address again by itself" wait_for_report 60 '^loaded isShell=true$'
check "the shell, not a page, asked for it" reported 'document /service.html site=none'
stop_shell
check "retry: ending the shell closes its window and ends with 0, cleanly" \
  ended_cleanly retry "$seatless"

# The app id the program gives its window, as the compositor receives it.
WAYLAND_DEBUG=client start_shell appid "$site/screen.html"
check "the window's app id is the program's identifier" \
  wait_for_line "$work/appid.err" 'xdg_toplevel@[0-9]*\.set_app_id("org\.quillmere\.desk")'
stop_shell

echo "$passes passed, $failures failed"
((failures == 0))
