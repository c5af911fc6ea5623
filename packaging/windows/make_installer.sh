#!/usr/bin/env bash
# Builds the Windows installer with makensis.
#   make_installer.sh <installer.nsi> <output .exe> <loader DLL or "from-environment">
#                     <makensis /D definitions...>
# With "from-environment" the loader comes from QUILLMERE_WEBVIEW2_LOADER: Microsoft's
# WebView2Loader.dll (x64) is not on the build machines, so without it the installer is built
# without the loader, and this says so.
set -euo pipefail
script=$1 output=$2 loader=$3
shift 3

if [[ $loader == from-environment ]]; then
  loader=${QUILLMERE_WEBVIEW2_LOADER:-}
  if [[ -z $loader ]]; then
    cat >&2 <<MESSAGE
make_installer: WARNING: QUILLMERE_WEBVIEW2_LOADER is not set, so $(basename "$output")
  is built WITHOUT WebView2Loader.dll: the installed program will find no WebView2 runtime.
  Set it to the x64 WebView2Loader.dll of Microsoft's WebView2 SDK (NuGet package
  Microsoft.Web.WebView2, build/native/x64/WebView2Loader.dll) and build again.
MESSAGE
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
