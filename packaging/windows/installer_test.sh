#!/usr/bin/env bash
# The test installer (stand-in WebView2Loader.dll) under Wine in a fresh prefix of its own:
# without a runtime it tells the user and offers the program's download address (a silent
# installation does not stop to ask); its check finds a runtime's "pv" per machine or per
# user; the silent installation puts the files, the Start-menu shortcut and the uninstall entry
# down with the right values; the installed program starts and ends with 0 on a close request;
# the silent uninstallation removes program, shortcut and entry and leaves the user's profile
# folder; neither writes anything under HKLM or into a machine-wide folder.
#   installer_test.sh <test installer> <quillmere.exe> <stand-in WebView2Loader.dll> <source dir>
#                     <Brotli sources dir>
set -uo pipefail
installer=$1
program=$2
stand_in=$3
source_dir=$4
brotli_dir=$5
work=$(mktemp -d)
source "$source_dir/tests/e2e/e2e_lib.sh"
source "$source_dir/tests/e2e/wine_lib.sh"

# A home of its own, and no menu entries made in it for the shortcuts setup writes.
export HOME=$work/home WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
mkdir -p "$HOME"
windows_path() { echo "Z:${1//\//\\}"; }

start_display || exit 1
wine_boot

client='Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}'
machine_key="HKLM\\SOFTWARE\\WOW6432Node\\$client"
user_key="HKCU\\Software\\$client"
set_pv() {  # set_pv <key> <version, or "" for no value>
  timeout 60 wine reg delete "$1" /f >/dev/null 2>&1
  [[ -z $2 ]] || timeout 60 wine reg add "$1" /v pv /d "$2" /f >/dev/null 2>&1
}

# Setup with its pages, under Wine's message-box trace (which shows a message's text); ends
# when its first window shows. Leaves the trace in $work/setup-trace.
start_setup() {
  WINEDEBUG=trace+msgbox timeout 120 wine "$installer" 2>"$work/setup-trace" &
  pids+=($!)
  setup_window=$(wait_for_window 'Setup' 300)
}
stop_setup() { timeout 20 wineserver -k 2>/dev/null; }
message='MSGBOX_OnInit L"Quillmere needs the Microsoft Edge WebView2 Runtime, which is not installed on this computer.\r\n\r\nSetup will install Quillmere all the same. Open the runtime'"'"'s download page now?\r\nhttps://developer.microsoft.com/en-us/microsoft-edge/webview2/"'

# --- No runtime: setup says so and offers the program's download page; "Yes" opens that
# address and no other (Wine hands it to the browser named in its registry, here a script that
# writes it down).
opened=$work/browser-opened
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$opened" >"$work/browser"
chmod +x "$work/browser"
timeout 60 wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/browser" /f \
  >/dev/null 2>&1
start_setup
check "without a runtime, setup tells the user and offers the download page" \
  grep -qF "$message" "$work/setup-trace"
xdotool windowfocus --sync "$setup_window" 2>/dev/null
xdotool key Return  # Yes, the default button
wait_for_line "$opened" . && sleep 1  # a second address would come at once
check "  and Yes opens the program's download address, and only that" \
  test "$(cat "$opened" 2>/dev/null)" = https://developer.microsoft.com/en-us/microsoft-edge/webview2/
stop_setup

# --- Where the check looks: the runtime's "pv" per machine (64-bit Windows keeps it in the
# 32-bit view) and per user; an empty one or 0.0.0.0 is a removed runtime.
# machine pv | user pv | setup says the runtime is missing
runtime_cases=(
  "|120.0.2210.91|no"
  "121.0.2277.83||no"
  "0.0.0.0||yes"
  "||yes"
  "0.0.0.0|120.0.2210.91|no"
  "|0.0.0.0|yes"
)
for case in "${runtime_cases[@]}"; do
  IFS='|' read -r machine user missing <<<"$case"
  set_pv "$machine_key" "$machine"
  set_pv "$user_key" "$user"
  start_setup
  if [[ $missing == yes ]]; then
    check "machine pv '$machine', user pv '$user': the runtime is missing" \
      grep -qF "$message" "$work/setup-trace"
  else
    check "machine pv '$machine', user pv '$user': the runtime is found, setup shows its pages" \
      bash -c "[[ -n '$setup_window' ]] && ! grep -q MSGBOX_OnInit '$work/setup-trace'"
  fi
  stop_setup
done

# --- What is machine-wide: HKLM as Wine keeps it, and the files of the machine-wide folders.
# Wine writes its registry out when its server ends, so wait for that. Left out: timestamps, the
# display driver's date that Wine itself rewrites on every start, and the one write that is
# NSIS's own: the uninstaller stub asks for its temporary copy (~nsu*.tmp in the user's Temp
# folder) to be deleted at the next restart, which Windows refuses to a program that is not
# elevated, as ours never is, and Wine does not. Any other reboot-time operation counts.
machine_state() {  # machine_state <file>
  timeout 60 wineserver -w
  {
    python3 - "$WINEPREFIX/system.reg" <<'PY'
import re, sys
temp_copy = r'\\\\\?\?\\\\C:\\\\users\\\\[^\\\\]+\\\\Temp\\\\~nsu[0-9]+\.tmp(\\\\Un\.exe)?\\0'
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    line = re.sub(r'^(\[.*\]) [0-9]+$', r'\1', line.rstrip('\n'))
    if line.startswith('#time=') or line.startswith('"DriverDateData"='):
        continue
    pending = re.fullmatch(r'"PendingFileRenameOperations"=str\(7\):"(.*)"', line)
    if pending and re.fullmatch(f'(({temp_copy})\\\\0)*', pending.group(1)):
        continue
    print(line)
PY
    (cd "$WINEPREFIX/drive_c" &&
      find "Program Files" "Program Files (x86)" ProgramData users/Public windows \
        -printf '%p %s\n' 2>/dev/null | LC_ALL=C sort)
  } >"$1"
}
machine_unchanged() {  # machine_unchanged <earlier state> <later state>; shows what changed
  diff "$1" "$2" >"$work/machine-diff" && return 0
  head -40 "$work/machine-diff"
  return 1
}

# --- Without a runtime, a silent installation does not stop to ask.
set_pv "$machine_key" ""
set_pv "$user_key" ""
machine_state "$work/machine-before-install"
check "without a runtime, a silent installation ends by itself with 0" \
  timeout 120 wine "$installer" /S
machine_state "$work/machine-after-install"
check "it is per user: nothing under HKLM and no machine-wide folder was written" \
  machine_unchanged "$work/machine-before-install" "$work/machine-after-install"

# --- What the installation left.
local_app_data=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local)
user_name=$(basename "$(dirname "$(dirname "$local_app_data")")")
install_dir=$local_app_data/Programs/Quillmere
windows_install_dir="C:\\users\\$user_name\\AppData\\Local\\Programs\\Quillmere"
shortcut=$(dirname "$local_app_data")/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quillmere.lnk
check "the program is installed" cmp -s "$program" "$install_dir/quillmere.exe"
check "with the stand-in loader beside it" cmp -s "$stand_in" "$install_dir/WebView2Loader.dll"
check "and its uninstaller" test -f "$install_dir/uninstall.exe"
check "the licences of what it ships" test -f "$install_dir/licences.txt"
licences=$work/licences.txt
tr -d '\r' <"$install_dir/licences.txt" >"$licences" 2>/dev/null
has_text() {  # has_text <file> <text file>: every line of the text is in the file, in order
  python3 -c 'import sys; a, b = (open(f).read() for f in sys.argv[1:]); sys.exit(b.strip() not in a)' "$@"
}
check "  with nlohmann/json's notice, as Debian ships it" \
  has_text "$licences" /usr/share/doc/nlohmann-json3-dev/copyright
check "  and Brotli's licence, from its sources" has_text "$licences" "$brotli_dir/LICENSE"
check "  and a notice naming the WebView2 loader and its licence" \
  grep -qF "WebView2Loader.dll is (c) Microsoft Corporation and is used under the licence of Microsoft's" "$licences"
check "and the licence that came with the loader, beside it" \
  cmp -s "$source_dir/packaging/windows/test_loader_licence.txt" "$install_dir/WebView2Loader-licence.txt"
check "nothing else is in the folder" \
  test "$(ls "$install_dir" | LC_ALL=C sort | tr '\n' ' ')" = "WebView2Loader-licence.txt WebView2Loader.dll licences.txt quillmere.exe uninstall.exe "
check "the Start-menu shortcut is there" test -f "$shortcut"
check "and starts the installed program" \
  grep -qaF "$windows_install_dir\\quillmere.exe" <(tr -d '\0' <"$shortcut")

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.quillmere.desk'
timeout 60 wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' >"$work/entry"
entry() {  # entry <name> <type> <value>: the uninstall entry holds exactly that value
  grep -qxF "    $1    $2    $3" "$work/entry"
}
check "the uninstall entry names the program" entry DisplayName REG_SZ Quillmere
check "  its version" entry DisplayVersion REG_SZ 0.1.1
check "  its publisher" entry Publisher REG_SZ quillmere
check "  its icon" entry DisplayIcon REG_SZ "$windows_install_dir\\quillmere.exe,0"
check "  where it is installed" entry InstallLocation REG_SZ "$windows_install_dir"
check "  how to uninstall it" entry UninstallString REG_SZ "\"$windows_install_dir\\uninstall.exe\""
check "  how to uninstall it silently" \
  entry QuietUninstallString REG_SZ "\"$windows_install_dir\\uninstall.exe\" /S"
size_kib=$(($(cat "$install_dir"/* | wc -c) / 1024))
check "  and its size ($size_kib KiB)" entry EstimatedSize REG_DWORD "$(printf '0x%x' "$size_kib")"

# --- The installed program runs (with the stand-in playing its page) and ends on a close.
export QUILLMERE_FAKE_WEBVIEW2_LOG
QUILLMERE_FAKE_WEBVIEW2_LOG=$(windows_path "$work/stand-in.log")
timeout 240 wine "$install_dir/quillmere.exe" >"$work/out" 2>"$work/err" &
program_pid=$!
pids+=("$program_pid")
main=$(wait_for_window '^A/L Quillmere$' 600)
check "the installed program opens its window" test -n "$main"
check "and reaches the runtime through the loader beside it" \
  wait_for_line "$work/stand-in.log" '^Page\.Done'
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_for_exit "$program_pid"
check "a close request ends it with 0" test "$exit_code" -eq 0
profile=$local_app_data/org.quillmere.desk
check "it has made the user's profile folder" test -d "$profile"

start_program() {  # the installed program again, its page kept still; sets program_pid, main
  QUILLMERE_FAKE_WEBVIEW2_PAGE=idle timeout 240 wine "$install_dir/quillmere.exe" \
    >>"$work/out" 2>>"$work/err" &
  program_pid=$!
  pids+=("$program_pid")
  main=$(wait_for_window '^A/L Quillmere$' 600)
  exit_code=none
}
ended() {  # ended <tenths of a second>: the program ends within that time; sets exit_code
  for _ in $(seq "$1"); do
    kill -0 "$program_pid" 2>/dev/null || { wait_for_exit "$program_pid"; return 0; }
    sleep 0.1
  done
  return 1
}

# --- Setup run again while the program runs closes it, as its close box would, before it
# replaces the program's files. The installed program is made to differ from the one setup
# carries first (a byte appended after its image, which it runs with all the same), so that
# the replacement shows.
printf 'older' >>"$install_dir/quillmere.exe"
start_program
check "an older copy of the program runs" test -n "$main"
check "setup run again while it runs ends with 0" timeout 120 wine "$installer" /S
check "  having closed the program" ended 100
check "  which ended with 0" test "$exit_code" = 0
check "  and then replaced it" cmp -s "$program" "$install_dir/quillmere.exe"

# --- The silent uninstallation while the program runs: it closes the program first. A file
# it cannot delete (here a folder stands in its place) keeps the uninstaller and the entry in
# the list of installed programs, so that the user can uninstall again. The uninstaller runs on
# from a copy in the temporary folder, so wait for its work to be done.
machine_state "$work/machine-before-uninstall"
start_program
check "the program runs once more" test -n "$main"
rm "$install_dir/licences.txt" && mkdir -p "$install_dir/licences.txt/held"
timeout 60 wine "$install_dir/uninstall.exe" /S
check "the silent uninstallation closes the running program" ended 300
check "  which ended with 0" test "$exit_code" = 0
timeout 120 wineserver -w
check "  and removes its files, but one it cannot delete keeps the uninstaller and the entry" \
  bash -c "[[ ! -e '$install_dir/quillmere.exe' && -f '$install_dir/uninstall.exe' ]] &&
    timeout 60 wine reg query '$uninstall_key' >/dev/null 2>&1"
rm -r "$install_dir/licences.txt"
timeout 60 wine "$install_dir/uninstall.exe" /S
uninstalled() {
  for _ in $(seq 600); do
    [[ ! -e $install_dir && ! -e $shortcut ]] &&
      ! timeout 60 wine reg query "$uninstall_key" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
check "the silent uninstallation removes the program's folder, shortcut and entry" uninstalled
check "and leaves the user's profile folder" test -d "$profile"
machine_state "$work/machine-after-uninstall"
check "it is per user: the uninstallation wrote nothing under HKLM and no machine-wide folder" \
  machine_unchanged "$work/machine-before-uninstall" "$work/machine-after-uninstall"

if [[ $failures -ne 0 ]]; then
  echo "--- the uninstall entry"; cat "$work/entry"
  echo "--- the program's error stream"; cat "$work/err"
fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
