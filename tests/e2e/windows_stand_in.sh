#!/usr/bin/env bash
# The Windows program under Wine with the stand-in WebView2Loader.dll beside it: the stand-in's
# log shows what the program asked of the runtime, in order and with the main window's values,
# and how it answered the scripted page; the page's window.close() removes only the page, and
# a close request on the window then ends the program with 0. A second run keeps the page still
# and switches the user's app theme from dark to light: the change reaches the web view. Then
# one run per interface that an older runtime lacks, and one at 150 %.
#   windows_stand_in.sh <quillmere.exe> <stand-in WebView2Loader.dll> <source dir>
#                       <windows_theme_broadcast.exe> <windows_resize_window.exe>
set -uo pipefail
program=$1
stand_in=$2
source_dir=$3
theme_broadcast=$4
resize_window=$5
work=$(mktemp -d)
source "$source_dir/tests/e2e/e2e_lib.sh"
source "$source_dir/tests/e2e/wine_lib.sh"
stand_in_app "$program" "$stand_in"

start_display 2560x1600 || exit 1  # room for the window at 150 % (last run)
wine_boot

timeout 240 wine "$work/app/quillmere.exe" >"$work/out" 2>"$work/err" &
program_pid=$!

main=$(wait_for_window '^A/L Quillmere$' 600)
check "the main window opens with its title" test -n "$main"
check "the scripted page runs to its end" wait_for_line "$log" '^Page\.Done'

check "the first document runs the seven bridge scripts, which carry the run's invoke key" \
  grep -q '^Page.Start address="https://app.quillmere.org/?desktop=1" .*invokeKeyFound=1 scripts=7$' "$log"
check "the runtime is asked for, created and given the main window's values, in order" in_order \
  'GetAvailableCoreWebView2BrowserVersionString browserExecutableFolder=null' \
  'CreateCoreWebView2EnvironmentWithOptions browserExecutableFolder=null userDataFolder="C:\\users\\' \
  'EnvironmentOptions.get_AdditionalBrowserArguments hr=0x00000000 value="--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection --autoplay-policy=no-user-gesture-required"' \
  'EnvironmentOptions.get_Language hr=0x00000000 value="' \
  'EnvironmentOptions.get_AreBrowserExtensionsEnabled hr=0x00000000 value=0' \
  'EnvironmentOptions.get_ScrollBarStyle hr=0x00000000 value=0' \
  'Environment.CreateCoreWebView2ControllerOptions' \
  'ControllerOptions.put_IsInPrivateModeEnabled value=0' \
  'ControllerOptions.put_DefaultBackgroundColor a=255 r=16 g=20 b=36' \
  'Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid' \
  'Controller.get_CoreWebView2' \
  'Profile.put_PreferredColorScheme value=' \
  'Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36' \
  'Settings.put_IsStatusBarEnabled value=0' \
  'Settings.put_AreDefaultContextMenusEnabled value=1' \
  'Settings.put_IsZoomControlEnabled value=0' \
  'Settings.put_AreDevToolsEnabled value=0' \
  'Settings.put_IsScriptEnabled value=1' \
  'Settings.put_IsGeneralAutofillEnabled value=1' \
  'Settings.put_IsPinchZoomEnabled value=0' \
  'Settings.put_IsSwipeNavigationEnabled value=0' \
  'Settings.put_IsNonClientRegionSupportEnabled value=1' \
  'WebView.add_WindowCloseRequested' \
  'WebView.add_NewWindowRequested' \
  'WebView.add_NavigationStarting' \
  'WebView.AddScriptToExecuteOnDocumentCreated index=0' \
  'ScriptCompleted index=6 hr=0x00000000' \
  'WebView.add_WebMessageReceived' \
  'WebView.add_WebResourceRequested' \
  'WebView.AddWebResourceRequestedFilterWithRequestSourceKinds uri="http://shell.localhost/*" resourceContext=0 requestSourceKinds=0xFFFFFFFF' \
  'WebView.AddWebResourceRequestedFilterWithRequestSourceKinds uri="http://ipc.localhost/*" resourceContext=0 requestSourceKinds=0xFFFFFFFF' \
  'Controller.add_GotFocus' \
  'Controller.add_LostFocus' \
  'WebView.Navigate uri="https://app.quillmere.org/?desktop=1"' \
  'Controller.put_IsVisible value=1'
check "no setting the program leaves alone is written" \
  bash -c "! grep -E 'put_(AreBrowserAcceleratorKeysEnabled|IsPasswordAutosaveEnabled|UserAgent)' '$log'"
# script_line <index>: the registration of that script, its text as a JSON string.
script_line() { grep -m1 "^WebView.AddScriptToExecuteOnDocumentCreated index=$1 " "$log"; }
# script_has <index> <text...>: each text is in that script.
script_has() {
  local line text
  line=$(script_line "$1") || return 1
  shift
  for text in "$@"; do
    if [[ $line != *"$text"* ]]; then
      echo "  not in the script: $text" >&2
      return 1
    fi
  done
}
check "seven scripts are registered" \
  test "$(grep -c '^WebView.AddScriptToExecuteOnDocumentCreated' "$log")" -eq 7
check "1: the message port" script_has 0 "Object.defineProperty(window, 'ipc'" 'chrome.webview'
check "2: the marker and the namespace" script_has 1 "Object.defineProperty(window, 'isShell', { value: true })" \
  "Object.defineProperty(window, '__SHELL_INTERNALS__'"
check "3: the invoke script" script_has 2 "headers['Shell-Invoke-Key'] = invokeKey" \
  "const invokeKey = '"
check "4: the metadata, with the labels" script_has 3 "'metadata'" \
  "currentWindow: { label: JSON.parse('\\\"main\\\"') }"
check "5: the core bundle: pattern, ipc, core and event delivery" script_has 4 \
  '__SHELL_PATTERN__' 'convertFileSrc' 'runCallback'
check "6: the event group's script, wrapped" script_has 5 '(function () { ' \
  '__SHELL_EVENT_PLUGIN_INTERNALS__'
check "7: the window group's drag-region script, wrapped" script_has 6 '(function () { ' \
  'data-shell-drag-region'
invoke_key=$(script_line 2 | grep -oP "const invokeKey = '\\K.{20}(?=';)")
check "the invoke script holds a 20-character key" test "${#invoke_key}" -eq 20
check "and no other script holds it" test "$(grep '^WebView.AddScriptToExecuteOnDocumentCreated' "$log" |
  grep -cF -- "$invoke_key")" -eq 1
check "each registration completed before the first navigation" in_order \
  'ScriptCompleted index=0 hr=0x00000000' 'ScriptCompleted index=6 hr=0x00000000' \
  'WebView.Navigate uri="https://app.quillmere.org/?desktop=1"'
check "the document runs them in their order" in_order 'Page.RunScript index=0' \
  'Page.RunScript index=1' 'Page.RunScript index=2' 'Page.RunScript index=3' \
  'Page.RunScript index=4' 'Page.RunScript index=5' 'Page.RunScript index=6'
check "the preflight is answered with CORS headers" grep -qF \
  'Page.Response id=1 status=200 reason="OK" headers=["Access-Control-Allow-Headers: *","Access-Control-Allow-Origin: *","Access-Control-Expose-Headers: Shell-Response"] body=""' \
  "$log"
check "the call is refused by the ACL, with its headers" grep -qF \
  'Page.Response id=2 status=200 reason="OK" headers=["Shell-Response: error","Content-Type: application/json","Access-Control-Allow-Origin: *","Access-Control-Expose-Headers: Shell-Response"] body="\"Command plugin:app|version not allowed by ACL\""' \
  "$log"
check "a wrong key gets no answer" grep -q '^Page.NoAnswer id=3' "$log"
check "and leaves one redacted line on the error stream" test "$(tr -d '\r' <"$work/err" |
  grep -cx '__SHELL_INVOKE_KEY__ expected \[redacted\] but received \[redacted\]')" -eq 1
check "the local origin serves its page" grep -q '^Page.Response id=4 status=200 .*Content-Type: text/html' "$log"
check "the web message comes from the page's address" \
  grep -q '^Page.WebMessage source="https://app.quillmere.org/?desktop=1"' "$log"
check "a new window is handled with nothing opened" grep -q '^Page.NewWindowHandled handled=1' "$log"
check "window.close() closes the web view" in_order 'Page.WindowClose' 'Controller.Close'
check "the runtime's child window gets the program's drop target in place of its own" in_order \
  'RuntimeChildWindow.RegisterDragDrop hr=0x00000000' 'RuntimeDropTarget.Released'
check "and no drop target is refused" bash -c "! grep -q 'RegisterDragDrop failed' '$work/err'"
sleep 1
check "and the window stays" xdotool search --onlyvisible --name '^A/L Quillmere$'
read -r x y width height < <(xwininfo -id "$main" |
  awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
       /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
check "showing its background colour" \
  test "$(pixel $((x + width / 2)) $((y + height / 2)))" = "srgb(16,20,36)"

# A close request (Alt+F4 reaches the window as WM_CLOSE) ends the program.
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_for_exit "$program_pid"
check "a close request ends the program with 0" test "$exit_code" -eq 0

# Second run: the user's app theme is dark at start, then switched to light.
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
set_apps_theme() {  # set_apps_theme <AppsUseLightTheme value>
  timeout 60 wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
mv "$log" "$work/first-run.log"
set_apps_theme 0
QUILLMERE_FAKE_WEBVIEW2_PAGE=idle timeout 240 wine "$work/app/quillmere.exe" \
  >"$work/out2" 2>"$work/err2" &
program_pid=$!
main=$(wait_for_window '^A/L Quillmere$' 600)
check "the still page starts" wait_for_line "$log" '^Page\.Idle'
check "a dark app theme gives the page a dark colour scheme" \
  grep -qx 'Profile.put_PreferredColorScheme value=2' "$log"
set_apps_theme 1
check "the theme change is broadcast" timeout 60 wine "$theme_broadcast"
wait_for_line "$log" '^Profile.put_PreferredColorScheme value=1'
check "the light theme reaches the web view" in_order \
  'Profile.put_PreferredColorScheme value=2' 'Profile.put_PreferredColorScheme value=1'
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_for_exit "$program_pid"
check "and a close request still ends it with 0" test "$exit_code" -eq 0

mv "$log" "$work/second-run.log"

# Older runtimes, each lacking one interface the program prefers: the log shows the fallback
# (or that the optional step is left out), and the page still gets its answers.
#   older_runtime <interface> <a line start that shows the fallback> <a text never logged>
older_runtime() {
  local interface=$1 fallback=$2 absent=$3 window
  QUILLMERE_FAKE_WEBVIEW2_REFUSE=$interface timeout 240 wine "$work/app/quillmere.exe" \
    >/dev/null 2>"$work/err-$interface" &
  program_pid=$!
  window=$(wait_for_window '^A/L Quillmere$' 600)
  check "$interface: the scripted page runs to its end" wait_for_line "$log" '^Page\.Done'
  check "$interface: the runtime refuses it" grep -q '^Refused object=' "$log"
  check "$interface: $fallback" in_order "$fallback"
  check "$interface: never $absent" bash -c "! grep -qF -- '$absent' '$log'"
  check "$interface: the page's call is refused by the ACL" in_order \
    'Page.Start address="https://app.quillmere.org/?desktop=1" origin="https://app.quillmere.org" invokeKeyFound=1 scripts=7' \
    'Page.Response id=2 status=200 reason="OK" headers=["Shell-Response: error"' \
    'Page.Response id=4 status=200 ' 'Page.NewWindowHandled handled=1' 'Controller.Close'
  check "$interface: the posted call is answered in the page" \
    grep -q '^WebView.ExecuteScript[A-Za-z]* javaScript="window.__SHELL_INTERNALS__.runCallback(2002, ' "$log"
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key alt+F4
  wait_for_exit "$program_pid"
  check "$interface: a close request ends it with 0" test "$exit_code" -eq 0
  mv "$log" "$work/older-$interface.log"
}
older_runtime ICoreWebView2_22 \
  'WebView.AddWebResourceRequestedFilter uri="http://ipc.localhost/*" resourceContext=0' \
  'AddWebResourceRequestedFilterWithRequestSourceKinds'
older_runtime ICoreWebView2_21 'WebView.ExecuteScript javaScript=' 'ExecuteScriptWithResult'
older_runtime ICoreWebView2_13 'Settings.put_IsStatusBarEnabled value=0' 'put_PreferredColorScheme'
older_runtime ICoreWebView2Environment10 \
  'Environment.CreateCoreWebView2Controller parentWindow=valid' 'CreateCoreWebView2ControllerOptions'
older_runtime ICoreWebView2ControllerOptions3 \
  'Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36' \
  'ControllerOptions.put_DefaultBackgroundColor'
older_runtime ICoreWebView2Settings9 'Settings.put_IsSwipeNavigationEnabled value=0' \
  'put_IsNonClientRegionSupportEnabled'

# At 150 %: the system's DPI is 144. The web view fills the client area, 1100 x 750 logical
# pixels, so 1650 x 1125 physical; a request for a smaller window stops at the minimum inner
# size, 360 x 400 logical, so 540 x 600 physical.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
  >/dev/null 2>&1
timeout 20 wineserver -w  # the display driver reads the DPI when it starts
QUILLMERE_FAKE_WEBVIEW2_PAGE=idle timeout 240 wine "$work/app/quillmere.exe" \
  >/dev/null 2>"$work/err-dpi" &
program_pid=$!
window=$(wait_for_window '^A/L Quillmere$' 600)
check "150 %: the still page starts" wait_for_line "$log" '^Page\.Idle'
check "150 %: the web view fills a client area of 1650 x 1125" \
  grep -qx 'Controller.put_Bounds left=0 top=0 right=1650 bottom=1125' "$log"
last_bounds() { grep '^Controller.put_Bounds' "$log" | tail -1; }
timeout 60 wine "$resize_window" 100 100
sleep 1
read -r right bottom < <(last_bounds | sed -n 's/.* right=\([0-9]*\) bottom=\([0-9]*\)$/\1 \2/p')
echo "150 %: after asking for 100 x 100 the web view's bounds are ${right:-?} x ${bottom:-?}"
check "150 %: the minimum size scales too, to 540 x 600" test "${right:-0} ${bottom:-0}" = "540 600"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key alt+F4
wait_for_exit "$program_pid"
check "150 %: a close request ends it with 0" test "$exit_code" -eq 0
mv "$log" "$work/dpi.log"

if [[ $failures -ne 0 ]]; then
  echo "--- the stand-in's log of the first run"; cat "$work/first-run.log"
  echo "--- the program's error stream"; cat "$work/err"
  echo "--- the stand-in's log of the second run"; cat "$work/second-run.log"
  echo "--- the program's error stream"; cat "$work/err2"
  echo "--- the stand-in's log at 150 %"; cat "$work/dpi.log"
  for older in "$work"/older-*.log; do
    echo "--- the stand-in's log of $older"; cat "$older"
  done
fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
