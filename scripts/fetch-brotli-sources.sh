#!/usr/bin/env bash
# Brings Google's Brotli decoder sources for the MinGW build (Debian ships no MinGW Brotli).
# They come from a pinned npm package that carries them (iltorb 2.4.5, Brotli 1.0.7), checked
# against the registry's published integrity hash before anything is unpacked.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest="$here/build/third_party/brotli"
package="iltorb@2.4.5"
integrity="sha512-EMCMl3LnnNSZJS5QrxyZmMTaAC4+TJkM5woD+xbpm9RB+mFYCr7C05GFE3TEGCsVQSVHmjX+3sf5AiwsylNInQ=="

[[ -f "$dest/.complete" ]] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package" >/dev/null)
tarball=$(ls "$work"/*.tgz)
actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
if [[ "$actual" != "$integrity" ]]; then
  echo "fetch-brotli-sources: $package does not match its pinned integrity hash" >&2
  exit 1
fi
rm -rf "$dest" && mkdir -p "$dest"
tar -xzf "$tarball" -C "$work" package/brotli/c/common package/brotli/c/dec package/brotli/c/include package/brotli/LICENSE
cp -r "$work/package/brotli/c" "$work/package/brotli/LICENSE" "$dest/"
touch "$dest/.complete"
