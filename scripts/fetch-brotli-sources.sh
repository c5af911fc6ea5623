#!/usr/bin/env bash
# Brings Google's Brotli decoder sources, which every build compiles in (Debian ships no MinGW
# Brotli, the fuzz build instruments the decoder along with our code, and all of them then
# decode with one version). They come from Debian's archive, as the upstream release tarball
# Debian builds its own packages from, checked against its pinned SHA-256 before anything is
# unpacked.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest="$here/build/third_party/brotli"
version=1.2.0
tarball_name="brotli_$version.orig.tar.gz"
address="http://deb.debian.org/debian/pool/main/b/brotli/$tarball_name"
sha256=eb5f7dadf215d0670665fd81566e1fe2dfdc154d983f09142de7299df4c182e6

[[ -f "$dest/.complete" && $(cat "$dest/.complete") == "$version" ]] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! curl --fail --silent --show-error --location --retry 3 -o "$work/$tarball_name" "$address"; then
  echo "fetch-brotli-sources: could not download $address" >&2
  exit 1
fi
if ! echo "$sha256  $work/$tarball_name" | sha256sum --check --status; then
  echo "fetch-brotli-sources: $tarball_name does not match its pinned SHA-256" >&2
  exit 1
fi
mkdir -p "$work/unpacked"
tar -xzf "$work/$tarball_name" -C "$work/unpacked" --strip-components=1 --wildcards \
  '*/c/common' '*/c/dec' '*/c/include' '*/LICENSE'
rm -rf "$dest" && mkdir -p "$dest"
cp -r "$work/unpacked/c" "$work/unpacked/LICENSE" "$dest/"
echo "$version" >"$dest/.complete"
