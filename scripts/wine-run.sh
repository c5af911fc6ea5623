#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix (build/wine-prefix),
# quietly, and passes its exit code through.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/build/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mkdir -p "$WINEPREFIX"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  # First use: create the prefix once, under a lock, so parallel tests do not race.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  [[ -f "$WINEPREFIX/system.reg" ]] || { wineboot -i >/dev/null 2>&1 || true; wineserver -w || true; }
  flock -u 9
fi
exec wine "$@"
