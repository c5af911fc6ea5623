#!/usr/bin/python3
"""Turns the raw figures of scripts/run-benchmarks.sh into its report (Markdown, on stdout):
the shell beside both floors, the ratios against the goals, the machine's noise, the shell's
start-up trace and the binary sizes. It reports; it asserts nothing.
Usage: report_table.py <raw.tsv> <sizes.tsv> <rounds> <start-ups per round> <call runs per round>"""
import os
import statistics
import sys

raw_file, sizes_file, rounds, runs, call_runs = sys.argv[1:6]

values = {}  # (program, figure) -> [(round, value)]
texts = {}   # (program, figure) -> set of texts
for line in open(raw_file):
    program, round_, figure, value = line.rstrip("\n").split("\t")
    if value == "":
        continue
    try:
        values.setdefault((program, figure), []).append((round_, float(value)))
    except ValueError:
        texts.setdefault((program, figure), set()).add(value)


def med(program, figure, round_=None):
    found = [v for r, v in values.get((program, figure), []) if round_ is None or r == round_]
    return statistics.median(found) if found else None


def ms(value):
    if value is None:
        return "n/a"
    return f"{value:.3f} ms" if value < 10 else f"{value:.0f} ms"


def cell(value, unit):
    if value is None:
        return "n/a"
    if unit == "MB":
        return f"{value / 1024:.1f} MB"
    if unit == "ms":
        return ms(value)
    if unit == "/s":
        return f"{value:.0f}/s"
    return f"{value:.0f}"


def ratio(a, b):
    return f"{a / b:.2f}x" if a is not None and b else "n/a"


programs = ["bare_window", "bare_webview", "shell"]
headings = ["bare window", "bare web view", "shell"]
if any(p == "shell_before" for p, _ in values):
    programs.append("shell_before")
    headings.append("shell before")
programs.append("bare_webview_again")
headings.append("bare web view again")
shells = [p for p in ("shell", "shell_before") if p in programs]

starts = f"median of {rounds} x {runs}"
call_figures = f"median of {rounds} x {call_runs} runs"
rows = [(f"Window mapped ({starts})", "visible_ms", "ms"),
        (f"Window drawn ({starts})", "drawn_ms", "ms"),
        (f"Page loaded ({starts})", "loaded_ms", "ms"),
        (f"Refused call, median (isolated page; {call_figures})", "ipc_median_ms", "ms"),
        ("Refused call, p99", "ipc_p99_ms", "ms"),
        ("Refused call, mean", "ipc_mean_ms", "ms"),
        ("Calls per second, one at a time", "ipc_calls_per_s", "/s"),
        ("Calls per second, 8 in flight", "ipc_parallel_calls_per_s", "/s"),
        ("Page clock step", "ipc_clock_step_ms", "ms"),
        (f"Page loaded again after its web process was killed ({call_figures})", "recovery_ms",
         "ms"),
        ("RSS of the process after load", "rss_kb", "MB"),
        ("RSS of the process tree after load", "tree_rss_kb", "MB"),
        ("PSS of the process tree after load", "tree_pss_kb", "MB"),
        ("Processes in the tree", "tree_processes", "")]
out = ["# Shell against this machine's floor", "",
       "| Figure | " + " | ".join(headings) + " |", "|---|" + "---|" * len(headings)]
for title, figure, unit in rows:
    out.append(f"| {title} | " + " | ".join(cell(med(p, figure), unit) for p in programs) + " |")
out.append("| How calls were timed | " + " | ".join(
    ", ".join(sorted(texts.get((p, "ipc_timing"), []))) or "-" for p in programs) + " |")
out.append("| Page cross-origin isolated | " + " | ".join(
    ", ".join(sorted(texts.get((p, "ipc_isolated"), []))) or "-" for p in programs) + " |")

sizes = dict(line.rstrip("\n").split("\t") for line in open(sizes_file) if "\t" in line)


def goal_rows(shell):
    rss = med(shell, "rss_kb")
    bare_rss = med("bare_webview", "rss_kb")
    memory = (f"{(rss - bare_rss) / 1024:+.1f} MB" if rss is not None and bare_rss is not None
              else "n/a")
    return [
        ratio(med(shell, "drawn_ms"), med("bare_window", "drawn_ms")),
        ratio(med(shell, "visible_ms"), med("bare_window", "visible_ms")),
        ratio(med(shell, "loaded_ms"), med("bare_webview", "loaded_ms")),
        ratio(med(shell, "ipc_median_ms"), med("bare_webview", "ipc_median_ms")),
        ratio(med(shell, "ipc_p99_ms"), med("bare_webview", "ipc_p99_ms")),
        ratio(med(shell, "ipc_parallel_calls_per_s"), med("bare_webview", "ipc_calls_per_s")),
        memory,
    ]


def size_text(name):
    return f"{int(sizes[name]) / 1048576:.2f} MB ({sizes[name]} bytes)" if name in sizes else "not built"


goals = [("Spawn to a visible window (drawn)", "bare GTK window", "at most 1.2x"),
         ("Spawn to a visible window (mapped only)", "bare GTK window", "at most 1.2x"),
         ("Spawn to the page's load", "bare web view", "at most 1.05x"),
         ("Refused call, median", "bare view's POST", "at most 1.1x"),
         ("Refused call, p99", "bare view's POST", "at most 1.5x"),
         ("Calls per second, 8 in flight", "bare view, one at a time", "at least 2x"),
         ("Process RSS after load", "bare web view", "at most +5 MB")]
measured = {shell: goal_rows(shell) for shell in shells}
out += ["", "## Goals (reported, not asserted)", "",
        "| Figure | Floor | Goal | " + " | ".join(
            "shell" if s == "shell" else "shell before" for s in shells) + " |",
        "|---|---|---|" + "---|" * len(shells)]
for index, (title, floor, goal) in enumerate(goals):
    out.append(f"| {title} | {floor} | {goal} | " +
               " | ".join(measured[s][index] for s in shells) + " |")
out.append(f"| Stripped Linux binary | - | at most 1 MB | {size_text('linux')} |" +
           " |" * (len(shells) - 1))
out.append(f"| Its WebKitGTK module (loaded after the window) | - | - | {size_text('linux_module')} |" +
           " |" * (len(shells) - 1))
if "linux" in sizes and "linux_module" in sizes:
    sizes["linux_total"] = str(int(sizes["linux"]) + int(sizes["linux_module"]))
    out.append(f"| Program and module together | - | - | {size_text('linux_total')} |" +
               " |" * (len(shells) - 1))
out.append(f"| Stripped Windows exe | - | at most 1.5 MB | {size_text('windows')} |" +
           " |" * (len(shells) - 1))

# Noise: the floor against itself, and each round's ratios apart.
noise_figures = [("Window mapped", "visible_ms"), ("Window drawn", "drawn_ms"),
                 ("Page loaded", "loaded_ms"), ("Refused call, median", "ipc_median_ms")]
out += ["", "## Noise", "",
        "| Figure | bare web view again / bare web view |", "|---|---|"]
out += [f"| {title} | {ratio(med('bare_webview_again', figure), med('bare_webview', figure))} |"
        for title, figure in noise_figures]
out += ["", "| Round | shell drawn / bare window | shell loaded / bare web view "
        "| shell call median / bare | bare call median, this round / first round |",
        "|---|---|---|---|---|"]
for round_ in sorted({r for figures in values.values() for r, _ in figures}, key=int):
    out.append(f"| {round_} | " + " | ".join([
        ratio(med("shell", "drawn_ms", round_), med("bare_window", "drawn_ms", round_)),
        ratio(med("shell", "loaded_ms", round_), med("bare_webview", "loaded_ms", round_)),
        ratio(med("shell", "ipc_median_ms", round_), med("bare_webview", "ipc_median_ms", round_)),
        ratio(med("bare_webview", "ipc_median_ms", round_),
              med("bare_webview", "ipc_median_ms", "1"))]) + " |")

# The shell's start-up trace, step by step, beside the floor's two marks.
steps = {}
for (program, figure), found in values.items():
    if program == "shell" and figure.startswith("trace:"):
        steps[figure[len("trace:"):]] = statistics.median(v for _, v in found)
out += ["", "## Shell start-up trace (median ms since launch)", "",
        "| Step | shell | floor |", "|---|---|---|"]
floor_marks = [("window mapped (watcher)", med("shell", "visible_ms"), med("bare_window", "visible_ms")),
               ("window drawn (watcher)", med("shell", "drawn_ms"), med("bare_window", "drawn_ms")),
               ("page load event", med("shell", "loaded_ms"), med("bare_webview", "loaded_ms"))]
marks = [(value, step, ms(value), "") for step, value in steps.items()]
marks += [(shell, step, ms(shell), ms(floor)) for step, shell, floor in floor_marks if shell is not None]
for _, step, shell, floor in sorted(marks, key=lambda mark: mark[0]):
    out.append(f"| {step} | {shell} | {floor} |")
if not steps:
    out.append("| (no trace lines) | | |")

cores = os.cpu_count()
out += ["", f"Machine: {cores} cores, private Xvfb (software rendering); other work may run at the "
        "same time, so compare the noise section before reading a ratio. Window mapped and drawn: "
        "from launch until bench/floor/window_watch (one process, polling the display every "
        "millisecond, the same for every program) sees the window viewable, and sees the pixel "
        "at its centre in the first colour rgb(16,20,36). Page loaded: the page's load event (performance.timeOrigin + now) minus "
        "the launch time. Calls: after the load has been reported, the page navigates to "
        "calls.html, served with COOP same-origin and COEP require-corp; 200 warm-up calls, "
        "then 2,000 calls one at a time (timed singly when the clock steps at most 5 µs, else "
        "in blocks of as many calls as give 5 µs per call, whose per-call means are the "
        "samples, as the table says), "
        "then 2,000 calls with 8 in flight; each web view is run for its calls "
        f"{call_runs} times a round, in turns, and each call figure is the median of those "
        "runs. RSS sums count shared pages once per process; PSS shares them out."]
print("\n".join(out))
