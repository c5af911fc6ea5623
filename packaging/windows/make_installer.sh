#!/usr/bin/env bash
# Builds the Windows installer with makensis.
#   make_installer.sh <installer.nsi> <output .exe> <loader DLL or "from-environment">
#                     <makensis /D definitions...>
# With "from-environment" the loader comes from QUILLMERE_WEBVIEW2_LOADER. Microsoft's
# WebView2Loader.dll (x64) is not on the build machines, and an installer without it installs a
# program that can never start its web view: such an installer is written under a name that
# says so (<output>-without-webview2-loader.exe), never under the release name. Each build
# removes the other kind of installer it would have left there, so the folder holds only what
# this build made.
set -euo pipefail
script=$1 output=$2 loader=$3
shift 3

if [[ $loader == from-environment ]]; then
  loader=${QUILLMERE_WEBVIEW2_LOADER:-}
  release=$output
  incomplete=${output%.exe}-without-webview2-loader.exe
  if [[ -z $loader ]]; then
    rm -f "$output"
    output=$incomplete
    cat >&2 <<MESSAGE
make_installer: WARNING: QUILLMERE_WEBVIEW2_LOADER is not set, so the installer is built
  WITHOUT WebView2Loader.dll, as $(basename "$output"):
  the program it installs finds no WebView2 runtime. For the release installer
  $(basename "$release"), set QUILLMERE_WEBVIEW2_LOADER to the x64 WebView2Loader.dll
  of Microsoft's WebView2 SDK (NuGet package Microsoft.Web.WebView2,
  build/native/x64/WebView2Loader.dll) and build again.
MESSAGE
  else
    rm -f "$incomplete"
  fi
fi
definitions=("$@")
if [[ -n $loader ]]; then
  [[ -f $loader ]] || { echo "make_installer: no such file: $loader" >&2; exit 1; }
  # A 32-bit or ARM loader would leave the 64-bit program without a runtime.
  if ! x86_64-w64-mingw32-objdump -f "$loader" 2>/dev/null | grep -q 'file format pei-x86-64'; then
    echo "make_installer: $loader is not a 64-bit x86 Windows DLL" >&2
    exit 1
  fi
  definitions+=("-DLOADER_DLL=$loader")
fi

mkdir -p "$(dirname "$output")"
makensis -V2 -WX -NOCD "-DOUTFILE=$output" "${definitions[@]}" "$script"
echo "built $output${loader:+ with $loader}"
