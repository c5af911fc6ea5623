#!/usr/bin/env bash
# Every C and C++ source git tracks is formatted as .clang-format says.
#   check_format.sh <source dir>
# Outside a git checkout (an unpacked source archive) there is no list of sources: skipped.
set -uo pipefail
cd "$1" || exit 1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $1 is not a git checkout"
  exit 77
fi
mapfile -d '' sources < <(git ls-files -z '*.cpp' '*.h' '*.c')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "FAILED: the files above differ from clang-format's layout (make format rewrites them)"
  exit 1
fi
echo "${#sources[@]} sources formatted as .clang-format says"
