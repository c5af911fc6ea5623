#!/usr/bin/env bash
# Runs the fuzz targets of the `fuzz` build (make fuzz builds them first).
#
# 1. Checks the engine is really coverage-guided: fuzz_engine_selftest hides a trap behind
#    the four bytes "FUZ!", one nested branch each. With feedback the engine must find it from
#    an empty seed; with feedback switched off, the same loop must not.
# 2. Runs every target for FUZZ_SECONDS (default 20) over its seeds in fuzz/corpus/<name>/.
#    New inputs go to build/fuzz/corpus/<name>/ (kept between runs, so the committed seeds
#    stay small); crashes and timeouts to build/fuzz/artifacts/<name>/; logs to
#    build/fuzz/logs/. Fails if any target crashes, hangs or leaks.
# Environment: FUZZ_SECONDS, FUZZ_SELFTEST_SECONDS (default 10), FUZZ_BUILD_DIR, FUZZ_SEED.
set -uo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-20}
selftest_seconds=${FUZZ_SELFTEST_SECONDS:-10}
seed_flag=()
[[ -n ${FUZZ_SEED:-} ]] && seed_flag=(-seed="$FUZZ_SEED")

if [[ ! -x $build/fuzz/engine/fuzz_engine_selftest ]]; then
  echo "run-fuzzers: no fuzz build in $build (run: make fuzz)" >&2
  exit 2
fi
mkdir -p "$build/logs"

# selftest <label> <flags...>: runs the magic-bytes target with a fixed seed and prints
# "found" when it crashed on an input starting with "FUZ!", "missed" otherwise.
selftest() {
  local label=$1
  shift
  local dir=$build/selftest/$label
  rm -rf "$dir" && mkdir -p "$dir"
  "$build/fuzz/engine/fuzz_engine_selftest" -seed=1 -max_total_time="$selftest_seconds" \
    -artifact_prefix="$dir/" "$@" >"$build/logs/selftest-$label.log" 2>&1
  local crash
  crash=$(find "$dir" -name 'crash-*' | head -n 1)
  if [[ -n $crash && $(head -c 4 "$crash") == "FUZ!" ]]; then
    echo found
  else
    echo missed
  fi
}

failed=0
check() {  # check <label> <expected> <flags...>
  local label=$1 expected=$2
  shift 2
  local result
  result=$(selftest "$label" "$@")
  local runs
  runs=$(grep -Eo '^#[0-9]+' "$build/logs/selftest-$label.log" | tail -n 1)
  printf 'selftest %-28s %-6s (expected %s, %s runs)\n' "$label" "$result" "$expected" "${runs#\#}"
  [[ $result == "$expected" ]] || failed=1
}
check coverage-and-compares found
check coverage-only found -use_cmp=0
check no-feedback missed -use_coverage=0 -use_cmp=0
if ((failed)); then
  echo "run-fuzzers: the engine is not coverage-guided as it should be; logs in $build/logs" >&2
  exit 1
fi

for binary in "$build"/fuzz/*_fuzz; do
  name=$(basename "$binary" _fuzz)
  out=$build/corpus/$name
  artifacts=$build/artifacts/$name
  log=$build/logs/$name.log
  mkdir -p "$out" "$artifacts"
  "$binary" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$artifacts/" \
    "${seed_flag[@]}" "$out" "$root/fuzz/corpus/$name" >"$log" 2>&1
  status=$?
  summary=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -E 's/^#([0-9]+)\t[A-Z a-z]+\t/runs: \1 /')
  if ((status == 0)); then
    printf '%-16s ok      %s\n' "$name" "$summary"
  else
    printf '%-16s FAILED  (exit %d) %s\n' "$name" "$status" "$summary"
    grep -E '==fuzz==|ERROR|runtime error|SUMMARY' "$log" | head -n 5 | sed 's/^/    /'
    echo "    log: $log"
    failed=1
  fi
done
exit "$failed"
