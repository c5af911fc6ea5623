#!/usr/bin/env bash
# The Debian package installed on this machine as a user would install it: apt-get installs
# it, `quillmere` from PATH opens its window under a private Xvfb with the desktop entry's
# window class and ends with 0 on a close request, and apt-get purge removes every file it
# installed while the user's profile folder stays. Needs root; the package is purged again
# however the test ends.
#   deb_install_test.sh <package.deb> <package> <identifier> <x11_close_window> <source dir>
set -uo pipefail
deb=$(realpath "$1")
package=$2
identifier=$3
close_window=$4
source=$5
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$source/tests/e2e/e2e_lib.sh"
# shellcheck source=tests/e2e/shell_lib.sh
source "$source/tests/e2e/shell_lib.sh"

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
installed() { [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]]; }
if installed; then
  echo "FAILED: $package is installed on this machine already; this test would remove it"
  exit 1
fi

apt_get() {  # its output goes to $work/apt.log, shown when something fails
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@" \
    >>"$work/apt.log" 2>&1
}
cleanup() {
  [[ -n "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" ]] &&
    apt_get purge "$package"
  e2e_cleanup
}
trap cleanup EXIT

check "apt-get installs the package" apt_get install --no-install-recommends "$deb"
dpkg -L "$package" >"$work/files" 2>/dev/null
check "quillmere is on PATH" test "$(command -v quillmere)" = /usr/bin/quillmere
desktop=/usr/share/applications/$identifier.desktop
check "the desktop entry is installed" test -f "$desktop"
check "the AppStream metadata is installed" test -f "/usr/share/metainfo/$identifier.metainfo.xml"
check "the icon is installed for the hicolor theme" \
  test -f "/usr/share/icons/hicolor/48x48/apps/$identifier.png"

start_display || exit 1
use_private_home
quillmere >"$work/quillmere.out" 2>"$work/quillmere.err" &
shell_pid=$!
pids+=("$shell_pid")
window=$(wait_for_window '^A/L Quillmere$')
check "quillmere from PATH opens its window" test -n "$window"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
check "the window's class is the desktop entry's StartupWMClass ($wm_class)" \
  grep -qxF "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" \
  <(xprop -id "$window" WM_CLASS 2>/dev/null)
# The web view's processes start once the installed WebKitGTK module has been loaded.
web_process() {
  local tries
  for tries in $(seq 300); do
    pgrep -P "$shell_pid" -f WebKitWebProcess >/dev/null && return 0
    sleep 0.1
  done
  return 1
}
check "it loads its WebKitGTK module and starts the web view" web_process
close_and_wait "$window"
check "a close request ends it with 0" test "$exit_code" = 0
profile=$XDG_DATA_HOME/$identifier
check "it has made the user's profile folder" test -d "$profile"

check "apt-get purges the package" apt_get purge "$package"
check "the package is gone" \
  test -z "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -v 'not-installed$')"
# left_behind: each installed path that still exists, unless it is a folder another package owns.
left_behind() {
  local path
  while read -r path; do
    [[ $path == /. || ! -e $path ]] && continue
    [[ -d $path ]] && dpkg -S "$path" >/dev/null 2>&1 && continue
    echo "$path"
  done <"$work/files"
}
check "every file it installed is removed" test -n "$(head -1 "$work/files")" -a -z "$(left_behind)"
check "the user's profile folder stays" test -d "$profile"

if [[ $failures -ne 0 ]]; then
  echo "--- left behind"; left_behind
  echo "--- apt-get"; cat "$work/apt.log"
  echo "--- quillmere's error stream"; cat "$work/quillmere.err"
fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
