# shellcheck shell=bash
# Helpers of the fault tests: their common start, the pages' folder served with a switch the
# test can turn on, and the shell's resident memory. A test script sources this file and calls
#   fault_test_start <program> <build dir> <source dir>

# The fault pages and report.js, served from a folder of the test's own, where `release`
# makes a file appear that a waiting page then finds.
start_fault_site() {  # start_fault_site <source dir>; sets site
  local pages
  pages=$(realpath "$1/tests/e2e")
  mkdir -p "$work/site"
  ln -s "$pages/fault_pages" "$work/site/fault_pages"
  ln -s "$pages/shell_pages" "$work/site/shell_pages"
  start_fixture_server "$1" "$work/site" "$report"
}

release() {  # release <name>: a page waiting for <name> goes on
  : >"$work/site/$1"
}

# The shell process's own resident memory in kB (WebKit's web and network processes are
# processes of their own and not counted).
rss_kb() {  # rss_kb <pid>
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null
}

# The resident memory once it holds still: two readings half a second apart within 1 MB.
settled_rss_kb() {  # settled_rss_kb <pid>
  local before after
  before=$(rss_kb "$1")
  for _ in $(seq 20); do
    sleep 0.5
    after=$(rss_kb "$1")
    ((after - before < 1024 && before - after < 1024)) && break
    before=$after
  done
  echo "$after"
}

# Up to `seconds` for the resident memory to come within `limit` kB of `baseline`; prints the
# last reading.
rss_back_within() {  # rss_back_within <pid> <baseline kB> <limit kB> <seconds>
  local deadline=$((SECONDS + $4)) now
  while :; do
    now=$(rss_kb "$1")
    ((now - $2 <= $3 || SECONDS >= deadline)) && break
    sleep 0.5
  done
  echo "$now"
  ((now - $2 <= $3))
}

# Samples the resident memory every 0.2 s into a file until the process ends or the sampler
# is stopped; its largest reading is the peak.
start_rss_sampler() {  # start_rss_sampler <pid> <file>; sets sampler
  (while kill -0 "$1" 2>/dev/null; do rss_kb "$1" >>"$2"; sleep 0.2; done) &
  sampler=$!
  pids+=("$sampler")
}

# The memory bounds hold for the normal build only: a sanitizer build keeps freed memory in
# quarantine on purpose. Its test preset sets QUILLMERE_SANITIZED, and there every other check
# of the fault tests runs (and no sanitizer report may appear) while these are skipped, with a
# line that says so.
sanitized() { [[ -n ${QUILLMERE_SANITIZED:-} ]]; }
memory_check() {  # memory_check <description> <command...>
  if sanitized; then
    echo "skipped under the sanitizers: $1"
    return 0
  fi
  check "$@"
}

peak_kb() {  # peak_kb <file>
  sort -n "$1" | tail -1
}

# Sets shell, build, source, close_window, work and report, loads the shared helpers, and
# starts a display, a private home and the fixture server; everything ends with the script.
fault_test_start() {  # fault_test_start <program> <build dir> <source dir>
  # shellcheck source=tests/e2e/shell_lib.sh
  source "$3/tests/e2e/shell_lib.sh"
  shell_test_start "$1" "$2" "$3"
  pages=fault_pages
  start_fault_site "$source" || exit 1
}
