#!/usr/bin/env bash
# The Windows program under Wine with the stand-in WebView2Loader.dll, whose engine fails on
# request: processes that end under the page (each kind, and four within a minute), and a first
# navigation that fails (each status of a service that cannot be reached, a certificate, a
# cancelled navigation), then "Try again" on the shell's page. The stand-in's log shows what
# the program did about each.
#   windows_engine_recovery.sh <quillmere.exe> <stand-in WebView2Loader.dll> <source dir>
set -uo pipefail
program=$1
stand_in=$2
source_dir=$3
work=$(mktemp -d)
source "$source_dir/tests/e2e/e2e_lib.sh"
source "$source_dir/tests/e2e/wine_lib.sh"
stand_in_app "$program" "$stand_in"
export QUILLMERE_FAKE_WEBVIEW2_PAGE=idle
start_address='https://app.quillmere.org/?desktop=1'

start_display 1600x1200 || exit 1
wine_boot
count() { grep -c -- "$1" "$log"; }  # count <grep pattern>: lines of the log that match
none() { ! grep -q -- "$1" "$log"; }
wait_for_count() {  # wait_for_count <grep pattern> <lines> <seconds>
  for _ in $(seq $(($3 * 10))); do
    [[ $(count "$1") -ge $2 ]] && return 0
    sleep 0.1
  done
  return 1
}

# start <name> <VARIABLE=value...>: the program with those settings; sets window and program_pid.
start() {
  run_name=$1
  shift
  env "$@" timeout 240 wine "$work/app/quillmere.exe" >/dev/null 2>"$work/err-$run_name" &
  program_pid=$!
  window=$(wait_for_window '^A/L Quillmere$' 600)
  check "$run_name: the main window opens" test -n "$window"
}
# finish: a close request ends the program with 0; the log is kept under the run's name.
finish() {
  sleep 0.5
  check "$run_name: the window stays" xdotool search --onlyvisible --name '^A/L Quillmere$'
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key alt+F4
  wait_for_exit "$program_pid"
  check "$run_name: a close request ends it with 0" test "$exit_code" -eq 0
  mv "$log" "$work/$run_name.log"
}

# The page's renderer ends four times within a minute: three reloads, then the "stopped" page.
start render-exited QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED=1,1,1,1
check "render-exited: the handler is registered" wait_for_line "$log" '^WebView.add_ProcessFailed$'
check "render-exited: the fourth failure is raised" wait_for_line "$log" '^WebView.NavigateToString'
check "render-exited: each of the first three reloads the page" in_order \
  'Page.ProcessFailed kind=1' 'WebView.Reload' 'Page.ProcessFailed kind=1' 'WebView.Reload' \
  'Page.ProcessFailed kind=1' 'WebView.Reload' 'Page.ProcessFailed kind=1' \
  'WebView.NavigateToString htmlContent='
check "render-exited: three reloads, no more" test "$(count '^WebView.Reload')" -eq 3
check "render-exited: the fourth gives the stopped page, with its Reload button" grep -q \
  "^WebView.NavigateToString .*<h1>Quillmere stopped working</h1>.*data-address=\\\\\"https://app.quillmere.org/?desktop=1\\\\\" autofocus>Reload</button>" \
  "$log"
check "render-exited: the web view is not made again" test "$(count '^Controller.Close')" -eq 0
finish

start render-unresponsive QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED=2
check "render-unresponsive: the page is reloaded" wait_for_line "$log" '^WebView.Reload'
check "render-unresponsive: after the failure" in_order 'Page.ProcessFailed kind=2' 'WebView.Reload' \
  "Page.NavigationStarting uri=\"$start_address\""
check "render-unresponsive: and nothing else" none '^WebView.NavigateToString\|^Controller.Close'
finish

# The browser process ends: the old controller goes with every handler, and the runtime is
# made again in the same window, with the whole sequence of the first creation.
start browser-exited QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED=0
check "browser-exited: the new web view's page starts" wait_for_count \
  "^Page.Idle address=\"$start_address\"" 2 30
sleep 0.5
check "browser-exited: closed, then made again with everything, then the start address" in_order \
  'Page.ProcessFailed kind=0' \
  'WebView.remove_NavigationStarting' \
  'WebView.remove_ProcessFailed' \
  'WebView.remove_NavigationCompleted' \
  'WebView.remove_WebMessageReceived' \
  'WebView.remove_WebResourceRequested' \
  'Controller.remove_GotFocus' \
  'Controller.Close' \
  'CreateCoreWebView2EnvironmentWithOptions browserExecutableFolder=null userDataFolder="C:\\users\\' \
  'EnvironmentOptions.get_AdditionalBrowserArguments hr=0x00000000 value="--disable-features=' \
  'Environment.CreateCoreWebView2ControllerOptions' \
  'ControllerOptions.put_DefaultBackgroundColor a=255 r=16 g=20 b=36' \
  'Environment.CreateCoreWebView2ControllerWithOptions parentWindow=valid' \
  'RuntimeChildWindow.RegisterDragDrop hr=0x00000000' \
  'Controller.get_CoreWebView2' \
  'Profile.put_PreferredColorScheme value=' \
  'Controller.put_DefaultBackgroundColor a=255 r=16 g=20 b=36' \
  'Settings.put_IsStatusBarEnabled value=0' \
  'Settings.put_IsNonClientRegionSupportEnabled value=1' \
  'WebView.add_WindowCloseRequested' \
  'WebView.add_NewWindowRequested' \
  'WebView.add_NavigationStarting' \
  'WebView.add_ProcessFailed' \
  'WebView.add_NavigationCompleted' \
  'ScriptCompleted index=6 hr=0x00000000' \
  'WebView.add_WebMessageReceived' \
  'WebView.add_WebResourceRequested' \
  'WebView.AddWebResourceRequestedFilterWithRequestSourceKinds uri="http://shell.localhost/*"' \
  'WebView.AddWebResourceRequestedFilterWithRequestSourceKinds uri="http://ipc.localhost/*"' \
  'Controller.add_GotFocus' \
  'Controller.add_LostFocus' \
  "WebView.Navigate uri=\"$start_address\"" \
  'Controller.put_IsVisible value=1' \
  'RuntimeDropTarget.Released' \
  'Controller.put_Bounds left=0 top=0 '
check "browser-exited: the new web view gets the same seven scripts" \
  test "$(count '^WebView.AddScriptToExecuteOnDocumentCreated')" -eq 14
check "browser-exited: with the same invoke key" test "$(grep '^WebView.AddScriptToExecuteOnDocumentCreated index=2 ' "$log" |
  grep -oP "const invokeKey = '\\K.{20}(?=';)" | sort -u | wc -l)" -eq 1
check "browser-exited: two environments and two controllers, no more" \
  test "$(count '^Environment.CreateCoreWebView2ControllerWithOptions')" -eq 2
check "browser-exited: no reload and no page of the shell's" none '^WebView.Reload\|^WebView.NavigateToString'
finish

# Four times within a minute: made again three times, then a fourth time for the stopped page,
# which takes the place of the start address.
start browser-exited-four-times QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED=0,0,0,0
check "browser-exited-four-times: the stopped page is shown" wait_for_line "$log" \
  '^WebView.NavigateToString .*<h1>Quillmere stopped working</h1>'
check "browser-exited-four-times: five web views made in all" \
  test "$(count '^Environment.CreateCoreWebView2ControllerWithOptions')" -eq 5
check "browser-exited-four-times: four closed" test "$(count '^Controller.Close')" -eq 4
check "browser-exited-four-times: the last one shows the stopped page, not the start address" \
  in_order 'Page.ProcessFailed kind=0' 'Page.ProcessFailed kind=0' 'Page.ProcessFailed kind=0' \
  'Page.ProcessFailed kind=0' 'Controller.Close' 'Environment.CreateCoreWebView2ControllerWithOptions' \
  'WebView.add_ProcessFailed' 'Controller.add_LostFocus' 'Controller.put_IsVisible value=1' \
  'WebView.NavigateToString htmlContent='
check "browser-exited-four-times: the start address four times, the first and after three failures" \
  test "$(count "^WebView.Navigate uri=\"$start_address\"")" -eq 4
finish

# A child frame's renderer, utilities, the GPU and the rest: the runtime's business.
start other-processes QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED=3,4,5,6,7,8,9
check "other-processes: all seven are raised" wait_for_line "$log" '^Page.ProcessFailed kind=9'
sleep 1
check "other-processes: nothing is done about them" \
  none '^WebView.Reload\|^WebView.NavigateToString\|^Controller.Close\|^WebView.remove_'
check "other-processes: one navigation only" test "$(count '^WebView.Navigate ')" -eq 1
finish

# The application's service cannot be reached once: the shell's page, then the address again
# after the first pause of the schedule (5 s), which loads; no retry after that.
start unreachable QUILLMERE_FAKE_WEBVIEW2_NAVIGATION=13
check "unreachable: the failure is reported" wait_for_line "$log" \
  '^Page.NavigationCompleted .* isSuccess=0 webErrorStatus=13'
shown_at=$(date +%s.%N)
check "unreachable: the shell's page is shown" wait_for_line "$log" '^WebView.NavigateToString'
check "unreachable: with the heading, the button, the reason and the address" grep -q \
  "^WebView.NavigateToString .*<h1>Quillmere cannot be reached</h1>.*data-address=\\\\\"https://app.quillmere.org/?desktop=1\\\\\" autofocus>Try again</button>.*The server&#39;s name could not be resolved.<br>Address: https://app.quillmere.org/?desktop=1</p>" \
  "$log"
check "unreachable: the address is loaded again" wait_for_count '^WebView.Navigate ' 2 15
retried_at=$(date +%s.%N)
pause=$(awk -v from="$shown_at" -v to="$retried_at" 'BEGIN { printf "%.1f", to - from }')
echo "unreachable: the first retry came ${pause} s after the failure"
check "unreachable: after the first pause of the schedule, 5 s" \
  awk -v pause="$pause" 'BEGIN { exit !(pause >= 4.8 && pause < 9.5) }'
check "unreachable: and the page then loads" wait_for_line "$log" "^Page.Idle address=\"$start_address\""
sleep 11  # past the second pause: nothing more is retried
check "unreachable: no retry after the page loaded" test "$(count '^WebView.Navigate ')" -eq 2
check "unreachable: one page of the shell's" test "$(count '^WebView.NavigateToString')" -eq 1
finish

# The other statuses of a service that cannot be reached give the same page, with their reason.
for status in '6:The server could not be reached.' '7:The connection timed out.' \
  '9:The connection was aborted.' '10:The connection was reset.' \
  '11:The internet connection was lost.' '12:The connection to the server was refused.'; do
  start "unreachable-${status%%:*}" QUILLMERE_FAKE_WEBVIEW2_NAVIGATION="${status%%:*}"
  check "unreachable-${status%%:*}: the shell's page is shown" \
    wait_for_line "$log" '^WebView.NavigateToString .*<h1>Quillmere cannot be reached</h1>'
  check "unreachable-${status%%:*}: with its reason" \
    grep -qF -- "${status#*:}<br>Address: $start_address</p>" "$log"
  finish
done

# The user chooses "Try again" on the shell's page before the first pause is over: the page
# itself navigates to the application's address, which loads, and the shell retries nothing.
start try-again QUILLMERE_FAKE_WEBVIEW2_NAVIGATION=13 QUILLMERE_FAKE_WEBVIEW2_CLICK=button
check "try-again: the button is chosen" wait_for_line "$log" '^Page.ButtonClicked'
check "try-again: it goes to the application's address, which loads" in_order \
  'WebView.NavigateToString htmlContent=' "Page.ButtonClicked address=\"$start_address\"" \
  "Page.NavigationStarting uri=\"$start_address\"" "Page.Idle address=\"$start_address\"" \
  'isSuccess=1 webErrorStatus=0'
sleep 6  # past the first pause
check "try-again: the shell loads nothing itself after that" test "$(count '^WebView.Navigate ')" -eq 1
finish

# A certificate error and a cancelled navigation keep the runtime's behaviour.
for status in 2:certificate 14:cancelled; do
  start "${status#*:}" QUILLMERE_FAKE_WEBVIEW2_NAVIGATION="${status%%:*}"
  check "${status#*:}: the failure is reported" wait_for_line "$log" \
    "^Page.NavigationCompleted .* isSuccess=0 webErrorStatus=${status%%:*}"
  sleep 6  # past the first pause
  check "${status#*:}: no page of the shell's" none '^WebView.NavigateToString'
  check "${status#*:}: and no retry" test "$(count '^WebView.Navigate ')" -eq 1
  finish
done

if [[ $failures -ne 0 ]]; then
  for run_log in "$work"/*.log; do
    echo "--- the stand-in's log of $(basename "$run_log" .log)"
    cut -c1-400 "$run_log"
  done
  for err in "$work"/err-*; do
    echo "--- the program's error stream, $(basename "$err")"
    cat "$err"
  done
fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
