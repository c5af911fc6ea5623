#!/usr/bin/env bash
# "At once when the network comes back", as the system reports it: the test runs in a private
# network namespace of its own (unshare, as root), where only the loopback interface is up and
# there is no default route, so GLib's network monitor counts the network as unavailable. The
# main address's server drops every connection, so the shell shows its own page and retries on
# its schedule; once its first retry (after 5 s) is past, the real server takes the port and the
# test adds a default route. The monitor reports the network as available, and the shell must
# load the address within a few seconds, long before its next scheduled retry (10 s later).
# Usage: network_change_test.sh <quillmere-testshell> <build dir> <source dir>
set -u

if [[ -z ${QUILLMERE_PRIVATE_NETWORK:-} ]]; then
  if ! unshare --net true 2>/dev/null; then
    echo "FAILED: no private network namespace here (unshare --net needs root)"
    exit 1
  fi
  exec unshare --net env QUILLMERE_PRIVATE_NETWORK=1 bash "$0" "$@"
fi

# shellcheck source=tests/e2e/shell_lib.sh
source "$3/tests/e2e/shell_lib.sh"
shell_test_start "$1" "$2" "$3"

title='^A/L Quillmere$'
# GLib's netlink monitor, which reads this namespace's routes (not NetworkManager's view).
export GIO_USE_NETWORK_MONITOR=netlink

ip link set lo up
check "the namespace starts without a default route" test -z "$(ip route show default)"

port=$(free_port)
start_dropper "$port"
start_shell network "http://127.0.0.1:$port/service.html"
window=$(wait_for_window "$title")
check "a dropped connection shows the shell's page" lines_above "$work/dropper" dropped 0 300
sleep 1  # a load may try a dropped connection more than once
check "the shell has tried again by itself once" \
  lines_above "$work/dropper" dropped "$(grep -cx dropped "$work/dropper")" 150
sleep 1
stop_dropper
service_on "$port" "$source/tests/e2e/shell_pages"
sleep 0.5  # the shell's page for the second failure is up
changed=$SECONDS
ip route add default dev lo
check "the network's return loads the address" wait_for_report 5 '^loaded isShell=true$'
check "within a few seconds, not on the schedule" test $((SECONDS - changed)) -le 5
check "the shell, not a page, asked for it" reported 'document /service.html site=none'
close_and_wait "$window"
check "the close ends the shell with 0 and a clean error stream" ended_cleanly network

echo "$passes passed, $failures failed"
((failures == 0))
