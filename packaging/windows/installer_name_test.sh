#!/usr/bin/env bash
# The release installer's name is only ever given to a complete installer: without
# QUILLMERE_WEBVIEW2_LOADER the build says what to set and writes an installer whose name says
# that it lacks the loader; with it, the release name, and the incomplete one is gone.
#   installer_name_test.sh <make_installer.sh> <installer.nsi> <loader DLL>
#                          <make_installer.sh's arguments after the loader...>
set -uo pipefail
make_installer=$1 script=$2 loader=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passes=0
check() {
  local description=$1
  shift
  if "$@"; then echo "ok: $description"; passes=$((passes + 1))
  else echo "FAILED: $description"; failures=$((failures + 1)); fi
}
release=$work/packages/quillmere-setup.exe
incomplete=$work/packages/quillmere-setup-without-webview2-loader.exe

env -u QUILLMERE_WEBVIEW2_LOADER "$make_installer" "$script" "$release" from-environment "$@" \
  >"$work/out" 2>"$work/err"
check "without the loader the build succeeds" test $? -eq 0
check "  and writes no installer under the release name" test ! -e "$release"
check "  but one whose name says it lacks the loader" test -s "$incomplete"
check "  and says what to set" grep -q 'set QUILLMERE_WEBVIEW2_LOADER to the x64 WebView2Loader.dll' "$work/err"

QUILLMERE_WEBVIEW2_LOADER=$loader "$make_installer" "$script" "$release" from-environment "$@" \
  >>"$work/out" 2>>"$work/err"
check "with the loader the build succeeds" test $? -eq 0
check "  and writes the release installer" test -s "$release"
check "  and removes the incomplete one" test ! -e "$incomplete"

if [[ $failures -ne 0 ]]; then cat "$work/out" "$work/err"; fi
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
