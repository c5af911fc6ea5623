#!/usr/bin/env bash
# Runs the Google Benchmark programs, then measures the shell side by side with this machine's
# floor (a bare GTK window and a bare WebKitGTK view with one custom scheme) under a private
# Xvfb and D-Bus session: time to a visible window, time to the page's load, the round trip of
# a refused call and the memory after load. Prints a table and writes build/bench/results.md.
# Nothing here asserts a timing; the goals are printed for comparison only.
# Usage: run-benchmarks.sh            (environment: BENCH_RUNS, default 5 start-ups each)
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/linux-bench}
out=$root/build/bench
runs=${BENCH_RUNS:-5}
shell_program=$build/quillmere-testshell
bare_window=$build/bench/floor/bare_window
bare_webview=$build/bench/floor/bare_webview
shell_title='^A/L Quillmere$'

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

  first_line() {  # first_line <file>: waits up to 30 s for the file's first line
    for _ in $(seq 300); do
      [[ -s "$1" ]] && { head -1 "$1"; return 0; }
      sleep 0.1
    done
    return 1
  }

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

  record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$raw"; }  # record <program> <figure> <value>

  # wait_for_report <run tag> <event> <seconds>: prints the report line once it has arrived.
  wait_for_report() {
    local line
    for _ in $(seq $(($3 * 100))); do
      line=$(grep -F "\"run\":\"?$1\"" "$results" | grep -F "\"event\":\"$2\"" | head -1)
      [[ -n "$line" ]] && { echo "$line"; return 0; }
      line=$(grep -F "\"run\":\"?$1\"" "$results" | grep -F '"event":"ipc_error"' | head -1)
      [[ -n "$line" ]] && { echo "$line" >&2; return 1; }
      sleep 0.01
    done
    return 1
  }

  json_field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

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

  # run_once <name> <title pattern> <run tag or -> <ipc: 0/1> <command...>
  run_once() {
    local name=$1 title=$2 tag=$3 ipc=$4
    shift 4
    local started visible window pid
    started=$(now_ns)
    "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
    pids+=("$pid")
    window=""
    for _ in $(seq 3000); do
      window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
      [[ -n "$window" ]] && break
      sleep 0.01
    done
    visible=$(now_ns)
    if [[ -z "$window" ]]; then
      echo "$name: no window within 30 s" >&2
      stop "$pid"
      return 1
    fi
    ((ipc)) || record "$name" visible_ms "$(((visible - started) / 1000))e-3"
    if [[ $tag != - ]]; then
      local loaded
      if ! loaded=$(wait_for_report "$tag" loaded 30); then
        echo "$name: the page did not report its load" >&2
        stop "$pid"
        return 1
      fi
      # The shell's calls must go through its bridge, the bare view's straight to the scheme.
      local expected=false
      [[ $name == shell ]] && expected=true
      if [[ $(json_field "$loaded" bridge) != "${expected^}" ]]; then
        echo "$name: the page's bridge was not as expected ($loaded)" >&2
        stop "$pid"
        return 1
      fi
      ((ipc)) || record "$name" loaded_ms \
        "$(/usr/bin/python3 -c "print($(json_field "$loaded" epoch_ms) - $started / 1e6)")"
    fi
    if ((ipc)); then
      local figures
      if figures=$(wait_for_report "$tag" ipc 180); then
        for figure in median_ms p99_ms calls_per_s; do
          record "$name" "ipc_$figure" "$(json_field "$figures" "$figure")"
        done
      else
        echo "$name: the page did not report its calls" >&2
      fi
    else
      # Memory once the page (or window) has settled.
      sleep 1
      local tree rss=0 pss=0 value
      tree=$(descendants "$pid")
      record "$name" rss_kb "$(status_kb "$pid" VmRSS)"
      for process in $tree; do
        value=$(status_kb "$process" VmRSS)
        rss=$((rss + ${value:-0}))
        value=$(status_kb "$process" Pss)
        pss=$((pss + ${value:-0}))
      done
      record "$name" tree_rss_kb "$rss"
      record "$name" tree_pss_kb "$pss"
      record "$name" tree_processes "$(wc -w <<<"$tree")"
    fi
    stop $(descendants "$pid" | tac)
    wait "$pid" 2>/dev/null
  }

  for run in $(seq "$runs"); do
    echo "start-up run $run of $runs"
    run_once bare_window '^bare window$' - 0 "$bare_window"
    run_once bare_webview '^bare webview$' "bare-$run" 0 "$bare_webview" "$site?bare-$run"
    run_once shell "$shell_title" "shell-$run" 0 \
      env QUILLMERE_TEST_URL="$site?shell-$run" "$shell_program"
  done
  echo "refused-call runs"
  run_once bare_webview '^bare webview$' "bare-ipc&ipc" 1 "$bare_webview" "$site?bare-ipc&ipc"
  run_once shell "$shell_title" "shell-ipc&ipc" 1 \
    env QUILLMERE_TEST_URL="$site?shell-ipc&ipc" "$shell_program"
  exit 0
fi

for program in "$shell_program" "$bare_window" "$bare_webview"; do
  [[ -x $program ]] || { echo "missing $program (build the linux-bench preset)" >&2; exit 1; }
done
mkdir -p "$out"

# 1. The Google Benchmark programs.
: >"$out/google-benchmark.txt"
for program in "$build"/bench/*_bench; do
  [[ -x $program ]] || continue
  "$program" | tee -a "$out/google-benchmark.txt"
done

# 2. The shell against the floor, on a display and a session bus of our own.
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -p "$work/home/config" "$work/home/share" "$work/home/cache"
DISPLAY=:$(head -1 "$work/display") HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
  XDG_DATA_HOME=$work/home/share XDG_CACHE_HOME=$work/home/cache \
  dbus-run-session -- "$0" --measure "$work" || { echo "measurements failed" >&2; exit 1; }

# 3. Medians, the table and the goals.
/usr/bin/python3 - "$out/raw.tsv" "$out/results.md" "$runs" <<'EOF'
import statistics, subprocess, sys
raw, target, runs = sys.argv[1], sys.argv[2], sys.argv[3]
values = {}
for line in open(raw):
    program, figure, value = line.rstrip("\n").split("\t")
    if value:
        values.setdefault((program, figure), []).append(float(value))
for program in ("bare_webview", "shell"):
    rate = values.get((program, "ipc_calls_per_s"))
    if rate:
        values[(program, "ipc_mean_ms")] = [1000 / r for r in rate]
def med(program, figure):
    found = values.get((program, figure))
    return statistics.median(found) if found else None
def cell(value, unit):
    if value is None: return "n/a"
    if unit == "MB": return f"{value / 1024:.1f} MB"
    if unit == "ms": return f"{value:.3f} ms" if value < 10 else f"{value:.0f} ms"
    if unit == "/s": return f"{value:.0f}/s"
    return f"{value:.0f}"
rows = [("Window visible (median of %s)" % runs, "visible_ms", "ms"),
        ("Page loaded (median of %s)" % runs, "loaded_ms", "ms"),
        ("Refused call round trip, median (2,000 calls)", "ipc_median_ms", "ms"),
        ("Refused call round trip, p99", "ipc_p99_ms", "ms"),
        ("Refused call round trip, mean (from calls per second)", "ipc_mean_ms", "ms"),
        ("Calls per second", "ipc_calls_per_s", "/s"),
        ("RSS of the process after load (median)", "rss_kb", "MB"),
        ("RSS of the process tree after load (median)", "tree_rss_kb", "MB"),
        ("PSS of the process tree after load (median)", "tree_pss_kb", "MB"),
        ("Processes in the tree", "tree_processes", "")]
programs = ["bare_window", "bare_webview", "shell"]
lines = ["| Figure | bare window | bare web view | shell |", "|---|---|---|---|"]
for title, figure, unit in rows:
    lines.append("| %s | %s |" % (title, " | ".join(cell(med(p, figure), unit) for p in programs)))
def ratio(a, b):
    return f"{a / b:.2f}x" if a is not None and b else "n/a"
shell_vis, bare_vis = med("shell", "visible_ms"), med("bare_window", "visible_ms")
# The median is quantised to whole milliseconds by WebKit; the mean is not.
shell_ipc, bare_ipc = med("shell", "ipc_mean_ms"), med("bare_webview", "ipc_mean_ms")
shell_rss, bare_rss = med("shell", "rss_kb"), med("bare_webview", "rss_kb")
shell_tree, bare_tree = med("shell", "tree_rss_kb"), med("bare_webview", "tree_rss_kb")
goals = ["", "| Goal (reported, not asserted) | Measured |", "|---|---|",
         f"| Window visible within 1.2x of the bare window | {ratio(shell_vis, bare_vis)} |",
         f"| Refused call round trip within 1.3x of the bare custom scheme (mean) | {ratio(shell_ipc, bare_ipc)} |"]
if shell_rss is not None and bare_rss is not None:
    goals.append(f"| Shell RSS within 10 MB of the bare web view | {(shell_rss - bare_rss) / 1024:+.1f} MB "
                 f"(tree {(shell_tree - bare_tree) / 1024:+.1f} MB) |")
cpu = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
notes = ["", f"Machine: {cpu} cores, private Xvfb (software rendering), measured while other builds "
         "may run; figures are noisy. Window visible: from launch until `xdotool search "
         "--onlyvisible` finds the window (10 ms polling, same for all three). Page loaded: the "
         "fixture page's load event (performance.timeOrigin + now) minus the launch time. WebKit coarsens performance.now() to whole milliseconds, so the median and p99 are quantised; the mean comes from the total time of the 2,000 calls. RSS sums "
         "count shared pages once per process; PSS shares them out."]
text = "\n".join(["# Shell against this machine's floor", ""] + lines + goals + notes) + "\n"
open(target, "w").write(text)
print(text)
EOF
