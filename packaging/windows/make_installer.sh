#!/usr/bin/env bash
# Builds the Windows installer with makensis.
#   make_installer.sh <installer.nsi> <output .exe> <loader DLL or "from-environment">
#                     <licences.txt> <makensis /D definitions...>
# licences.txt holds the licences of what the program carries compiled in; this adds the
# loader's notice, and Microsoft's licence file when one lies beside the loader (or at the root of
# the NuGet package when the loader is its build/native/<arch>/WebView2Loader.dll), and the
# installer puts both beside the program.
# With "from-environment" the loader comes from QUILLMERE_WEBVIEW2_LOADER. Microsoft's
# WebView2Loader.dll (x64) is not on the build machines, and an installer without it installs a
# program that can never start its web view: such an installer is written under a name that
# says so (<output>-without-webview2-loader.exe), never under the release name. Each build
# removes the other kind of installer it would have left there, so the folder holds only what
# this build made.
set -euo pipefail
script=$1 output=$2 loader=$3 notices=$4
shift 4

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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$notices" "$work/licences.txt"
loader_licence=""
if [[ -n $loader ]]; then
  folder=$(cd "$(dirname "$loader")" && pwd)
  folders=("$folder")
  [[ $folder == */build/native/* ]] && folders+=("${folder%/build/native/*}")
  for candidate in "${folders[@]}"; do
    loader_licence=$(find "$candidate" -maxdepth 1 -type f -iname 'licen[cs]e*' | sort | head -1)
    [[ -n $loader_licence ]] && break
  done
  installed_beside=""
  [[ -n $loader_licence ]] &&
    installed_beside=" That licence is installed beside this file as WebView2Loader-licence.txt."
  cat >>"$work/licences.txt" <<NOTICE

WebView2Loader.dll (Microsoft Edge WebView2 loader), from Microsoft's WebView2 SDK
--------------------------------------------------------------------------

WebView2Loader.dll is (c) Microsoft Corporation and is used under the licence of Microsoft's
WebView2 SDK (NuGet package Microsoft.Web.WebView2), which comes with the SDK the file is taken
from.$installed_beside
NOTICE
  if [[ -n $loader_licence ]]; then
    definitions+=("-DLOADER_LICENCE=$loader_licence")
  else
    echo "make_installer: WARNING: no licence file beside $loader; the installer names the" \
      "loader's licence but does not carry its text" >&2
  fi
fi
# Windows' text editors read either line ending; CR LF is what every one of them reads.
sed -i 's/\r*$/\r/' "$work/licences.txt"
definitions+=("-DLICENCES=$work/licences.txt")

mkdir -p "$(dirname "$output")"
makensis -V2 -WX -NOCD "-DOUTFILE=$output" "${definitions[@]}" "$script"
echo "built $output${loader:+ with $loader}${loader_licence:+ and $loader_licence}"
