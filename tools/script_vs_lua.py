#!/usr/bin/env python3
"""The script interpreter beside Lua 5.4 on the same three workloads.

Each round runs the benchmark binary once over both sides of every workload
(one process, each side repeated five times, the runs of all of them in a
random order and the fastest run of each kept, so that a moment of load on a
shared machine counts less and falls on both sides alike), and takes the ratio
of their times in that round; the rounds' ratios are printed as min / median /
max.

Usage: tools/script_vs_lua.py [BENCHMARK_BINARY] [ROUNDS]
(default build/bench/benchmarks, 7 rounds; lua5.4 and liblua5.4-dev come from
tools/install-deps.sh).
"""
import json
import statistics
import subprocess
import sys

WORKLOADS = [
    ("loop", "BM_ScriptArithmeticLoop", "BM_LuaArithmeticLoop"),
    ("grid", "BM_ScriptGrid", "BM_LuaGrid"),
    ("calls", "BM_ScriptCalls", "BM_LuaCalls"),
]


def one_round(binary):
    names = [n for _, ours, lua in WORKLOADS for n in (ours, lua)]
    out = subprocess.run(
        [binary, "--benchmark_filter=^(" + "|".join(names) + ")$", "--benchmark_format=json",
         "--benchmark_min_time=0.1", "--benchmark_repetitions=5",
         "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(b["name"] + ": " + b.get("error_message", "failed"))
        if b.get("run_type") != "iteration":
            continue
        name = b.get("run_name", b["name"])
        times[name] = min(times.get(name, float("inf")), b["real_time"])  # milliseconds per run
    missing = [n for n in names if n not in times]
    if missing:
        sys.exit("not in the benchmark binary (built without Lua?): " + ", ".join(missing))
    return times


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bench/benchmarks"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    per_round = [one_round(binary) for _ in range(rounds)]
    for label, ours, lua in WORKLOADS:
        ratios = [t[ours] / t[lua] for t in per_round]
        rows = " ".join("%.2f" % r for r in ratios)
        print("%-6s ours %8.2f ms  Lua %8.2f ms  ratio min %.2f  median %.2f  max %.2f   rounds: %s" % (
            label, statistics.median(t[ours] for t in per_round), statistics.median(t[lua] for t in per_round),
            min(ratios), statistics.median(ratios), max(ratios), rows))


if __name__ == "__main__":
    main()
