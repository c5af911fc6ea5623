#!/usr/bin/env bash
# The Debian packages as the archive's tools see them: lintian finds no error and no warning in
# the package or its -dbgsym companion, the desktop entry and the AppStream metadata validate,
# and the files are where desktops and debuggers look for them.
#   deb_checks_test.sh <package.deb> <identifier> <source dir> <Brotli source dir>
set -uo pipefail
deb=$1
identifier=$2
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$3/tests/e2e/e2e_lib.sh"
trap e2e_cleanup EXIT

debug_deb=$(dirname "$deb")/$(basename "$deb" | sed 's/^\([^_]*\)_/\1-dbgsym_/')
lintian --tag-display-limit 0 --display-level '>=warning' "$deb" "$debug_deb" >"$work/lintian" 2>&1
check "lintian reports no error and no warning" bash -c "! grep -qE '^(E|W): ' '$work/lintian'"
echo "--- lintian"
cat "$work/lintian"

dpkg-deb -x "$deb" "$work/root"
desktop=$work/root/usr/share/applications/$identifier.desktop
metainfo=$work/root/usr/share/metainfo/$identifier.metainfo.xml
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
check "appstreamcli accepts the AppStream metadata" appstreamcli validate --no-net "$metainfo"

entry() { grep -xF -- "$1" "$desktop" >/dev/null; }
check "the entry is named Quillmere" entry "Name=Quillmere"
check "it runs quillmere from PATH" entry "Exec=quillmere"
check "its icon is the identifier" entry "Icon=org.quillmere.desk"
check "its window class is the identifier" entry "StartupWMClass=org.quillmere.desk"
check "it says what the program is for" entry "Comment=View students' examination results"
for size in 16 32 48 64 128 256 512; do
  check "an icon of $size px" bash -c "file '$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$identifier.png' |
    grep -q 'PNG image data, $size x $size, 8-bit/color RGBA'"
done
dpkg-deb -x "$debug_deb" "$work/debug"
# The program, and the WebKitGTK module it loads from the package's library folder.
for binary in usr/bin/quillmere usr/lib/quillmere/quillmere-webkitgtk.so; do
  name=$(basename "$binary")
  check "$name is stripped" bash -c "file '$work/root/$binary' | grep -q ', stripped'"
  build_id=$(readelf -n "$work/root/$binary" | sed -n 's/^ *Build ID: //p')
  debug_file=$work/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  check "the symbols of $name are in the -dbgsym package under its build id" bash -c \
    "[[ -n '$build_id' ]] && readelf -S '$debug_file' | grep -q ' .debug_info' && readelf -n '$debug_file' | grep -q '$build_id'"
done
check "the module exports its two entry points and nothing else" bash -c \
  "[[ \$(nm -D --defined-only '$work/root/usr/lib/quillmere/quillmere-webkitgtk.so' | awk '{print \$3}' | sort | tr '\n' ' ') == 'quillmere_webkitgtk_module_version quillmere_webkitgtk_runtime_create ' ]]"
check "the program itself does not link WebKitGTK" bash -c \
  "! readelf -d '$work/root/usr/bin/quillmere' | grep -q 'libwebkit2gtk'"
check "its dependencies come from the binary" bash -c \
  "dpkg-deb -f '$deb' Depends | grep -q 'libwebkit2gtk-4.1-0 (>= ' && dpkg-deb -f '$deb' Depends | grep -q 'libc6 (>= '"
# The program has nlohmann/json and Brotli's decoder compiled in (the rest it links from
# Debian's own packages, which carry their licences): their notices and licence text are in the
# copyright file.
copyright=$work/root/usr/share/doc/quillmere/copyright
expat() {  # the words of the file's stand-alone "License: Expat" paragraph
  awk -v RS= '/^License: Expat\n/' "$1" | sed '1d; s/^ \.$//' | tr -s ' \n' ' ' |
    sed 's/^ *//; s/ *$//'
}
ours=$(expat "$copyright")
check "the copyright file carries nlohmann/json's Expat licence, as Debian ships it" \
  test -n "$ours" -a "$ours" = "$(expat /usr/share/doc/nlohmann-json3-dev/copyright)"
check "  and its authors' notices" bash -c \
  "grep -q 'Niels Lohmann' '$copyright' && grep -q 'Florian Loitsch' '$copyright' && grep -q 'Bjoern Hoehrmann' '$copyright'"
brotli=$(sed '1d' "$4/LICENSE" | tr -s ' \n' ' ' | sed 's/^ *//; s/ *$//')
check "  which is also the licence of Brotli's release" test "$ours" = "$brotli"
check "  and the Brotli authors' notice" grep -q 'the Brotli Authors' "$copyright"
check "the package carries the program's version" test "$(dpkg-deb -f "$deb" Version)" = 0.1.1

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
