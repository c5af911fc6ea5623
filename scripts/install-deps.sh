#!/usr/bin/env bash
# Installs every Debian package the build, the tests and `make run` need; with the argument
# `fuzz`, also the clang 16 toolchain the fuzz build needs (`make fuzz` asks for it; it is
# large, so `make test` does not pay for it).
# Idempotent: packages already present are not touched, so a second run costs one dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates curl python3
  clang-format
  libgtest-dev googletest libbenchmark-dev
  nlohmann-json3-dev brotli
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xauth xdotool x11-utils xclip imagemagick icoutils weston openssl
  libgtk-3-dev libwebkit2gtk-4.1-dev dbus-x11 at-spi2-core gir1.2-atspi-2.0
  python3-gi gir1.2-glib-2.0 libx11-dev procps
  dpkg-dev lintian desktop-file-utils appstream nsis
)
# libFuzzer with ASan and UBSan; libc++ because GCC 12's libstdc++ <expected> does not compile
# with clang 16; llvm-16 for the symbolizer that names functions and lines in reports.
fuzz_packages=(clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev llvm-16)

case "${1:-}" in
  "") ;;
  fuzz) packages+=("${fuzz_packages[@]}") ;;
  *)
    echo "usage: $0 [fuzz]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
