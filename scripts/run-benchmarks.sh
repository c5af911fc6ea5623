#!/usr/bin/env bash
# Runs the Google Benchmark programs, then measures the shell side by side with this machine's
# floor (a bare GTK window and a bare WebKitGTK view with one custom scheme) under a private
# Xvfb and D-Bus session: time to a visible window, time to the page's load, the memory after
# load, the shell's start-up trace, refused calls timed in a cross-origin isolated page (one at
# a time and 8 in flight), and the time the shell's page takes to come back after its web
# process is killed. Prints one table and writes build/bench/results.md.
# Nothing here asserts a timing; the goals are printed for comparison only.
# Environment: BENCH_ROUNDS (default 2) rounds of BENCH_RUNS (default 5) start-ups of each
# program and BENCH_CALL_RUNS (default 3) call runs of each web view; BENCH_BEFORE_SHELL names
# an earlier build of quillmere-testshell to measure beside this one ("before" column).
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/linux-bench}
out=$root/build/bench
rounds=${BENCH_ROUNDS:-2}
runs=${BENCH_RUNS:-5}
call_runs=${BENCH_CALL_RUNS:-3}
before_shell=${BENCH_BEFORE_SHELL:-}
shell_program=$build/quillmere-testshell
product_program=$build/quillmere
module_program=$build/quillmere-webkitgtk.so
windows_program=$root/build/windows/quillmere.exe
bare_window=$build/bench/floor/bare_window
bare_webview=$build/bench/floor/bare_webview
window_watch=$build/bench/floor/window_watch
shell_title='A/L Quillmere'
trace_variable=QUILLMERE_STARTUP_TRACE

# Inside the private display and session bus: the side-by-side measurements.
if [[ ${1:-} == --measure ]]; then
  work=$2
  raw=$out/raw.tsv
  results=$work/reports.jsonl
  : >"$raw"
  : >"$results"
  pids=()
  cleanup_inner() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
  }
  trap cleanup_inner EXIT
  # shellcheck source=tests/e2e/e2e_lib.sh
  source "$root/tests/e2e/e2e_lib.sh"  # for first_line

  /usr/bin/python3 "$root/bench/floor/report_server.py" "$root/bench/floor/page" "$results" \
    >"$work/port" &
  pids+=($!)
  port=$(first_line "$work/port") || { echo "report server did not start" >&2; exit 1; }
  site=http://127.0.0.1:$port/index.html

  now_ns() { date +%s%N; }

  descendants() {  # descendants <pid>: the pid and every process below it
    local pid=$1
    echo "$pid"
    local child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do descendants "$child"; done
  }

  status_kb() {  # status_kb <pid> <field>: a kB figure from /proc/<pid>/status or smaps_rollup
    local file=/proc/$1/status
    [[ $2 == Pss ]] && file=/proc/$1/smaps_rollup
    awk -v field="$2:" '$1 == field { print $2; exit }' "$file" 2>/dev/null
  }

  # record <program> <round> <figure> <value>
  record() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"$raw"; }

  # wait_for_report <run tag> <event> <seconds>: prints the report line once it has arrived.
  # It looks five times a second with shell builtins alone: the figures come from the page's
  # own clock, and a tighter loop of greps would take CPU from the programs being measured.
  # A fourth argument skips that many earlier reports of the event.
  wait_for_report() {
    local line skipped deadline=$((SECONDS + $3))
    while ((SECONDS < deadline)); do
      skipped=0
      while IFS= read -r line; do
        [[ $line == *"\"run\":\"?$1\""* ]] || continue
        case $line in
          *"\"event\":\"$2\""*)
            ((skipped++ < ${4:-0})) && continue
            echo "$line"; return 0 ;;
          *'"event":"ipc_error"'*) echo "$line" >&2; return 1 ;;
        esac
      done <"$results"
      sleep 0.2
    done
    return 1
  }

  json_field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1]).get(sys.argv[2], ""))' "$1" "$2"; }

  stop() {  # stop <pid...>: TERM, then KILL whatever is left after 3 s
    kill "$@" 2>/dev/null
    for _ in $(seq 30); do
      local alive=0
      for pid in "$@"; do kill -0 "$pid" 2>/dev/null && alive=1; done
      ((alive)) || return 0
      sleep 0.1
    done
    kill -KILL "$@" 2>/dev/null
  }

  # launch <name> <url or -> <command...>: starts one program; sets `pid` and `started`.
  launch() {
    local name=$1 url=$2
    shift 2
    local command=("$@")
    [[ $name == bare_webview* ]] && command+=("$url")
    # Every program gets the shell's variables (the floors ignore them; local to this
    # function), so that each is one fork and exec from here: no `env` for the shell alone.
    declare -x "$trace_variable=1" "QUILLMERE_TEST_URL=$url"
    started=$(now_ns)
    "${command[@]}" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
    pids+=("$pid")
  }

  title_of() {
    case $1 in
      bare_window*) echo 'bare window' ;;
      bare_webview*) echo 'bare webview' ;;
      *) echo "$shell_title" ;;
    esac
  }

  # The page's bridge: the shell's calls go through it, the bare view's straight to the scheme.
  bridge_ok() {
    local expected=false
    [[ $1 == shell* ]] && expected=true
    [[ $(json_field "$2" bridge) == "${expected^}" ]]
  }

  # startup <name> <round> <run> <command...>: one start-up, measured up to the settled page.
  startup() {
    local name=$1 round=$2 run=$3
    shift 3
    local tag=$name-$round-$run mapped drawn watcher
    # Every program paints its window rgb(16,20,36) first.
    "$window_watch" "$(title_of "$name")" 16 20 36 >"$work/watch" &
    watcher=$!
    launch "$name" "$site?$tag" "$@"
    if ! wait "$watcher" || ! read -r mapped drawn <"$work/watch"; then
      echo "$name: no window within 30 s" >&2
      stop "$pid"
      return 1
    fi
    record "$name" "$round" visible_ms "$(((mapped - started) / 1000))e-3"
    record "$name" "$round" drawn_ms "$(((drawn - started) / 1000))e-3"
    if [[ $name != bare_window* ]]; then
      local loaded
      if ! loaded=$(wait_for_report "$tag" loaded 30) || ! bridge_ok "$name" "$loaded"; then
        echo "$name: the page did not report its load as expected (${loaded:-nothing})" >&2
        stop $(descendants "$pid" | tac)
        return 1
      fi
      record "$name" "$round" loaded_ms \
        "$(/usr/bin/python3 -c "print($(json_field "$loaded" epoch_ms) - $started / 1e6)")"
    fi
    # Memory once the page (or window) has settled.
    sleep 1
    local tree rss=0 pss=0 value
    tree=$(descendants "$pid")
    record "$name" "$round" rss_kb "$(status_kb "$pid" VmRSS)"
    for process in $tree; do
      value=$(status_kb "$process" VmRSS)
      rss=$((rss + ${value:-0}))
      value=$(status_kb "$process" Pss)
      pss=$((pss + ${value:-0}))
    done
    record "$name" "$round" tree_rss_kb "$rss"
    record "$name" "$round" tree_pss_kb "$pss"
    record "$name" "$round" tree_processes "$(wc -w <<<"$tree")"
    stop $(descendants "$pid" | tac)
    wait "$pid" 2>/dev/null
    # The shell's start-up trace: each step's time since the launch.
    local step_us step
    while read -r _ step_us step; do
      record "$name" "$round" "trace:$step" "$(((step_us * 1000 - started) / 1000))e-3"
    done < <(grep '^startup-trace ' "$work/$name.err")
  }

  # calls <name> <round> <run> <command...>: the refused-call figures of the isolated page.
  calls() {
    local name=$1 round=$2 run=$3
    shift 3
    local tag=$name-ipc-$round-$run figures
    launch "$name" "$site?$tag&ipc" "$@"
    if figures=$(wait_for_report "$tag&ipc" ipc 300); then
      for figure in median_ms p99_ms mean_ms calls_per_s parallel_calls_per_s clock_step_ms \
                    samples; do
        record "$name" "$round" "ipc_$figure" "$(json_field "$figures" "$figure")"
      done
      record "$name" "$round" ipc_timing "$(json_field "$figures" timing)"
      record "$name" "$round" ipc_isolated "$(json_field "$figures" isolated)"
    else
      echo "$name: the page did not report its calls" >&2
    fi
    stop $(descendants "$pid" | tac)
    wait "$pid" 2>/dev/null
  }

  # recovery <round> <run>: the shell's page loaded, its web process killed as a crash would
  # end it; the time from the kill to the page's own report of its load again.
  recovery() {
    local tag=shell-recovery-$1-$2 web="" killed reloaded process
    launch shell_recovery "$site?$tag" "$shell_program"
    if wait_for_report "$tag" loaded 30 >/dev/null; then
      sleep 1
      for process in $(descendants "$pid"); do
        [[ $(cat "/proc/$process/comm" 2>/dev/null) == WebKitWebProces ]] && web=$process
      done
    fi
    if [[ -n $web ]]; then
      killed=$(now_ns)
      kill -KILL "$web"
      if reloaded=$(wait_for_report "$tag" loaded 30 1); then
        record shell "$1" recovery_ms \
          "$(/usr/bin/python3 -c "print($(json_field "$reloaded" epoch_ms) - $killed / 1e6)")"
      else
        echo "shell: the page did not come back after its web process was killed" >&2
      fi
    else
      echo "shell: no page with a web process to kill" >&2
    fi
    stop $(descendants "$pid" | tac)
    wait "$pid" 2>/dev/null
  }

  # The programs, in the order each start-up slot runs them; bare_webview_again is the floor
  # measured against itself, which shows the machine's noise.
  programs=(bare_window bare_webview shell bare_webview_again)
  [[ -n $before_shell ]] && programs+=(shell_before)
  command_of() {
    case $1 in
      bare_window) echo "$bare_window" ;;
      bare_webview*) echo "$bare_webview" ;;
      shell) echo "$shell_program" ;;
      shell_before) echo "$before_shell" ;;
    esac
  }

  # One start-up of each program first, not counted: the first programs on a new display and
  # session bus would otherwise pay for starting the accessibility bus and filling caches.
  echo "warm-up start-ups"
  for name in "${programs[@]}"; do startup "$name" 0 0 "$(command_of "$name")"; done
  : >"$raw"

  for round in $(seq "$rounds"); do
    for run in $(seq "$runs"); do
      echo "round $round: start-up $run of $runs"
      for name in "${programs[@]}"; do startup "$name" "$round" "$run" "$(command_of "$name")"; done
    done
    # Calls vary more from one process to the next than within one: each program is measured
    # several times, in turns, and the floor against itself as well.
    for call_run in $(seq "$call_runs"); do
      echo "round $round: refused calls $call_run of $call_runs"
      for name in "${programs[@]}"; do
        [[ $name == bare_window* ]] && continue
        calls "$name" "$round" "$call_run" "$(command_of "$name")"
      done
      echo "round $round: web process killed $call_run of $call_runs"
      recovery "$round" "$call_run"
    done
  done
  exit 0
fi

for program in "$shell_program" "$product_program" "$bare_window" "$bare_webview" "$window_watch" \
               ${before_shell:+"$before_shell"}; do
  [[ -x $program ]] || { echo "missing $program (build the linux-bench preset)" >&2; exit 1; }
done
mkdir -p "$out"

# 1. The Google Benchmark programs.
: >"$out/google-benchmark.txt"
for program in "$build"/bench/*_bench; do
  [[ -x $program ]] || continue
  "$program" | tee -a "$out/google-benchmark.txt"
done

# 2. The shell against the floor, on a display and a session bus of our own, with a home of
# its own, as the whole-program tests start them.
work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$root/tests/e2e/e2e_lib.sh"
# shellcheck source=tests/e2e/shell_lib.sh
source "$root/tests/e2e/shell_lib.sh"
trap e2e_cleanup EXIT
start_display || exit 1
use_private_home
"$0" --measure "$work" || { echo "measurements failed" >&2; exit 1; }

# 3. Binary sizes, stripped as the packages ship them: the Linux product and its WebKitGTK
# module, and the Windows one where it has been built.
sizes=$out/sizes.tsv
: >"$sizes"
strip --strip-all -o "$work/quillmere.stripped" "$product_program" &&
  printf 'linux\t%s\n' "$(stat -c %s "$work/quillmere.stripped")" >>"$sizes"
strip --strip-unneeded -o "$work/module.stripped" "$module_program" &&
  printf 'linux_module\t%s\n' "$(stat -c %s "$work/module.stripped")" >>"$sizes"
if [[ -f $windows_program ]] &&
  x86_64-w64-mingw32-strip --strip-all -o "$work/quillmere.exe" "$windows_program"; then
  printf 'windows\t%s\n' "$(stat -c %s "$work/quillmere.exe")" >>"$sizes"
fi

# 4. Medians, ratios against the goals, the trace; the table goes to the terminal and the file.
/usr/bin/python3 "$root/bench/report_table.py" "$out/raw.tsv" "$sizes" "$rounds" "$runs" \
  "$call_runs" >"$out/results.md" || exit 1
cat "$out/results.md"
