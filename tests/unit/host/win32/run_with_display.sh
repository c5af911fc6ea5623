#!/usr/bin/env bash
# Runs a Windows test program under Wine with a private Xvfb display and a Wine prefix of its
# own: Wine's desktop process keeps the display it was started with, so it must not outlive
# this display or be shared with tests that run without one. Both are stopped afterwards.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
export WINEPREFIX="${QUILLMERE_DISPLAY_PREFIX:-$here/build/wine-prefix-display}"
work=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
xvfb=$!
stop() {
  timeout 20 wineserver -k 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
timeout 300 "$here/scripts/wine-run.sh" "$@"
