#!/usr/bin/env bash
# Builds the Debian package from the tree the install() rules laid out (cmake --install into
# <root>/usr): the program and its WebKitGTK module (in /usr/lib/<package>/, where the program
# looks for it) stripped, its dependencies computed from the binaries by dpkg-shlibdeps. The
# debug symbols go into <package>-dbgsym beside it, found by each binary's build id as
# debuggers look for them.
#   make_deb.sh <root> <package> <configured dir> <output .deb>
# The configured dir holds what CMake filled in: control.in and description.
set -euo pipefail
root=$1 package=$2 configured=$3 deb=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022
mkdir -p "$root/DEBIAN"
program=$root/usr/bin/$package
module=$(echo "$root"/usr/lib/"$package"/*.so)

# The debug symbols, taken before the binaries are stripped.
debug_root=$work/dbgsym
build_ids=()
for binary in "$program" "$module"; do
  build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: //p')
  [[ -n $build_id ]] || { echo "make_deb: $binary has no build id" >&2; exit 1; }
  build_ids+=("$build_id")
  debug_file=$debug_root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  install -d "$(dirname "$debug_file")"
  objcopy --only-keep-debug --compress-debug-sections "$binary" "$debug_file"
  chmod 0644 "$debug_file"
done
strip --remove-section=.comment --remove-section=.note "$program"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$module"

# dpkg-shlibdeps wants to run beside a debian/control.
mkdir -p "$work/shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" \
  >"$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$program" "$module" |
  sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "make_deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

installed_size=$(du -s -k --apparent-size "$root/usr" | cut -f1)
# The extended description: folded lines, each indented by one space.
extended=$(fold -s -w 78 "$configured/description" | sed 's/ *$//; s/^/ /')
control=$(<"$configured/control.in")
control=${control//%DEPENDS%/$depends}  # may hold "|" (alternatives), so no sed
control=${control//%INSTALLED_SIZE%/$installed_size}
printf '%s\n%s\n' "$control" "$extended" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$(dirname "$deb")"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "built $deb"

# The debug symbols' package.
field() { sed -n "s/^$1: //p" "$root/DEBIAN/control"; }
install -d "$debug_root/DEBIAN" "$debug_root/usr/share/doc"
ln -s "$package" "$debug_root/usr/share/doc/$package-dbgsym"
cat >"$debug_root/DEBIAN/control" <<CONTROL
Package: $package-dbgsym
Version: $(field Version)
Auto-Built-Package: debug-symbols
Architecture: $(field Architecture)
Maintainer: $(field Maintainer)
Installed-Size: $(du -s -k --apparent-size "$debug_root/usr" | cut -f1)
Depends: $package (= $(field Version))
Section: debug
Priority: optional
Description: debug symbols for $package
Build-Ids: ${build_ids[*]}
CONTROL
(cd "$debug_root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) \
  >"$debug_root/DEBIAN/md5sums"
chmod 0644 "$debug_root/DEBIAN/control" "$debug_root/DEBIAN/md5sums"
debug_deb=$(dirname "$deb")/$(basename "$deb" | sed "s/^${package}_/${package}-dbgsym_/")
dpkg-deb --root-owner-group -Zxz --build "$debug_root" "$debug_deb" >/dev/null
echo "built $debug_deb"
