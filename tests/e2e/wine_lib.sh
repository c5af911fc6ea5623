# Helpers of the end-to-end scripts that run the Windows program under Wine. Source it after
# e2e_lib.sh (and after setting `work`).

# A prefix and a Wine server of our own, stopped with the test.
export TMPDIR=$work WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_cleanup() {
  timeout 20 wineserver -k 2>/dev/null
  e2e_cleanup
}
trap wine_cleanup EXIT

# wine_boot: makes the prefix, once the display runs. Keyboard and mouse reach Wine's windows
# under a bare X server only when Wine manages them.
wine_boot() {
  timeout 180 wineboot -i >/dev/null 2>&1
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# stand_in_app <quillmere.exe> <stand-in WebView2Loader.dll> [name]: the program and the
# stand-in in a folder of their own ($work/app), as a release ships them, the program as
# quillmere.exe unless named otherwise; the stand-in logs to $log.
stand_in_app() {
  mkdir -p "$work/app"
  cp "$1" "$work/app/${3:-quillmere.exe}"
  cp "$2" "$work/app/WebView2Loader.dll"
  log=$work/stand-in.log
  export QUILLMERE_FAKE_WEBVIEW2_LOG="Z:${log//\//\\}"
}

# in_order <pattern...>: each pattern (a fixed text) found in $log on a line after the
# previous one's.
in_order() {
  local from=0 pattern at
  for pattern in "$@"; do
    at=$(tail -n +$((from + 1)) "$log" | grep -n -m1 -F -- "$pattern" | cut -d: -f1)
    if [[ -z $at ]]; then
      echo "  missing or out of order: $pattern" >&2
      return 1
    fi
    from=$((from + at))
  done
}
