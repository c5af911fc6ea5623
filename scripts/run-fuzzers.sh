#!/usr/bin/env bash
# Runs every libFuzzer target of the `fuzz` build (make fuzz builds them first) for
# FUZZ_SECONDS (default 60) each, one after the other, over its seeds in fuzz/corpus/<name>/,
# the inputs of past findings in tests/data/fuzz-regressions/<name>/ and the corpus kept in
# build/fuzz/corpus/<name>/, with fuzz/dict/<name>.dict when there is one.
# Inputs that reach new coverage are merged into build/fuzz/corpus/<name>/ (kept between runs,
# so the committed seeds stay small). A crash, a leak, a timeout (FUZZ_TIMEOUT seconds for one
# input, default 10) or running out of memory (FUZZ_RSS_LIMIT_MB, default 2048) fails the run;
# the input goes to build/fuzz/artifacts/<name>/, the logs to build/fuzz/logs/<name>{,.merge}.log.
# Environment: FUZZ_SECONDS, FUZZ_TARGETS (names to run, default all), FUZZ_TIMEOUT,
# FUZZ_RSS_LIMIT_MB, FUZZ_BUILD_DIR.
set -uo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}
timeout=${FUZZ_TIMEOUT:-10}
rss_limit=${FUZZ_RSS_LIMIT_MB:-2048}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Reports name functions and lines only with a symbolizer (llvm-16, installed with clang 16).
symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
[[ -x $symbolizer ]] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

binaries=("$build"/fuzz/*_fuzz)
if ((${#binaries[@]} == 0)); then
  echo "run-fuzzers: no fuzz targets in $build/fuzz (run: make fuzz)" >&2
  exit 2
fi
if [[ -n ${FUZZ_TARGETS:-} ]]; then
  binaries=()
  for name in $FUZZ_TARGETS; do
    if [[ ! -x $build/fuzz/${name}_fuzz ]]; then
      echo "run-fuzzers: no target named $name" >&2
      exit 2
    fi
    binaries+=("$build/fuzz/${name}_fuzz")
  done
fi
mkdir -p "$build/logs"

# "runs N  cov N  ft N" of a run's log: the executions, and the coverage (edges) and features
# of its last status line.
summary() {
  local runs coverage
  runs=$(grep -Eo 'number_of_executed_units: *[0-9]+' "$1" | grep -Eo '[0-9]+$')
  coverage=$(grep -E '^#[0-9]+' "$1" | tail -n 1 | grep -Eo 'cov: [0-9]+ ft: [0-9]+' |
    sed -E 's/cov: ([0-9]+) ft: ([0-9]+)/cov \1  ft \2/')
  echo "runs ${runs:-?}  ${coverage:-cov ?  ft ?}"
}

failed=0
for binary in "${binaries[@]}"; do
  name=$(basename "$binary" _fuzz)
  kept=$build/corpus/$name
  fresh=$build/new/$name
  artifacts=$build/artifacts/$name
  log=$build/logs/$name.log
  rm -rf "$fresh"
  mkdir -p "$kept" "$fresh" "$artifacts"
  options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss_limit"
    -print_final_stats=1 -artifact_prefix="$artifacts/")
  [[ -f $root/fuzz/dict/$name.dict ]] && options+=(-dict="$root/fuzz/dict/$name.dict")
  inputs=("$kept" "$root/fuzz/corpus/$name")
  [[ -d $root/tests/data/fuzz-regressions/$name ]] &&
    inputs+=("$root/tests/data/fuzz-regressions/$name")

  # New inputs land in the first folder; only those that add coverage are merged into `kept`.
  "$binary" "${options[@]}" "$fresh" "${inputs[@]}" >"$log" 2>&1
  status=$?
  if ((status == 0)); then
    "$binary" -merge=1 "$kept" "$fresh" >"$build/logs/$name.merge.log" 2>&1 || status=$?
  fi
  if ((status == 0)); then
    printf '%-18s ok      %s\n' "$name" "$(summary "$log")"
  else
    printf '%-18s FAILED  (exit %d) %s\n' "$name" "$status" "$(summary "$log")"
    grep -E '^==[0-9]+==ERROR|runtime error|^SUMMARY|Test unit written' "$log" | head -n 6 |
      sed 's/^/    /'
    echo "    log: $log"
    failed=1
  fi
done
exit "$failed"
