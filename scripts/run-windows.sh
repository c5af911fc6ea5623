#!/usr/bin/env bash
# Runs the Windows program built by `make windows` under Wine, in a private prefix
# (build/wine-prefix-run) and with the stand-in WebView2Loader.dll beside it, since Microsoft's
# runtime cannot run here: the window opens in its background colour and the stand-in plays
# its scripted page (its log: build/run-windows-stand-in.log). Without a display it uses a
# private Xvfb. After a few seconds it saves a screenshot of the window to
# build/screenshot-windows.png, closes the window (Alt+F4, a close request) and exits with the
# program's exit code.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
screenshot=$root/build/screenshot-windows.png
settle_seconds=5

work=$(mktemp -d)
pids=()
cleanup() {
  timeout 20 wineserver -k 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX=$root/build/wine-prefix-run WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb -displayfd 5 -screen 0 1280x900x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || { echo "run-windows: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -1 "$work/display")
  echo "run-windows: no display; running under Wine on a private Xvfb ($DISPLAY)"
fi

mkdir -p "$WINEPREFIX"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "run-windows: making the Wine prefix (once)"
  timeout 300 wineboot -i >/dev/null 2>&1
  # Keyboard input (Alt+F4 below) reaches Wine's windows on a bare X server only unmanaged.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi

# The title bar's buttons are glyphs of Wine's Marlett font (package fonts-wine). This Wine
# does not read its own font folder, only the prefix's, so the font is put there.
fonts=$WINEPREFIX/drive_c/windows/Fonts
if [[ -d "$fonts" && ! -f "$fonts/marlett.ttf" && -f /usr/share/wine/fonts/marlett.ttf ]]; then
  cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
fi

# The program and the stand-in runtime side by side, as a release ships the real loader.
mkdir -p "$work/app"
cp "$build/quillmere.exe" "$work/app/" || exit 1
cp "$build/tests/fakes/webview2_loader/WebView2Loader.dll" "$work/app/" || exit 1
log=$root/build/run-windows-stand-in.log
rm -f "$log"
export QUILLMERE_FAKE_WEBVIEW2_LOG="Z:${log//\//\\}"

# The stand-in's page sends one call with a wrong invoke key, which the program refuses and
# reports on its console: say beforehand that this line is expected.
echo "run-windows: the stand-in's page makes one call with a wrong invoke key on purpose; the" \
  "line \"__SHELL_INVOKE_KEY__ expected [redacted] but received [redacted]\" is that refusal" \
  "and expected"
wine "$work/app/quillmere.exe" "$@" &
program_pid=$!

window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^A/L Quillmere$' 2>/dev/null | head -1)
  [[ -n "$window" ]] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "run-windows: the window did not appear" >&2
  wait "$program_pid"
  exit $?
fi
sleep "$settle_seconds"
import -window "$window" "$screenshot" && echo "run-windows: screenshot saved to $screenshot"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
wait "$program_pid"
exit_code=$?
echo "run-windows: the program ended with exit code $exit_code"
exit "$exit_code"
