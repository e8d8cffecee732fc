#!/usr/bin/env python3
"""Runs qxroot-bench and prints, for every case, the ratio of ours to each peer.

Benchmarks are named BM_<Case>_Ours and BM_<Case>_Peer<Name>, a case with arguments once per
argument (BM_<Case>_Ours/1000 pairs with BM_<Case>_Peer<Name>/1000). The ratio is the median of ours
over the median of the peer (below 1.0 means ours is faster). Times are printed in each case's own
unit; cases that count items (SetItemsProcessed) also show the median (real) time per item in ns.

    bench/compare.py [FILTER] [--binary build/release/bin/qxroot-bench] [--repetitions 5]
                     [--filter REGEX] [--min-time SECONDS]

Run ours and the peers in one run, pinned to two cores, so that both see the same machine:
    taskset -c 2,3 bench/compare.py 'Dict|Command' --repetitions 7

After a build, wait five seconds before measuring module loads: a library file written in the last
five seconds is checked in full at every load (it is not yet trusted to keep its time stamps).
"""
import argparse
import json
import re
import subprocess
import sys


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pattern", nargs="?", help="a regular expression the benchmark names must match")
    parser.add_argument("--binary", default="build/release/bin/qxroot-bench")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--filter", default=None, help="the same as FILTER")
    parser.add_argument("--min-time", default="0.1", help="seconds per repetition")
    args = parser.parse_args()
    if args.pattern and args.filter:
        parser.error("give the filter once")
    args.filter = args.pattern or args.filter or "."
    return args


def medians_of(data):
    """The median of every benchmark: (time, unit, ns per item or None) by run name."""
    medians = {}
    for bench in data["benchmarks"]:
        if bench.get("aggregate_name") != "median":
            continue
        unit = bench.get("time_unit", "ns")
        per_item = None
        rate = bench.get("items_per_second")  # items over CPU time: the count is rate * cpu_time
        if rate and bench.get("cpu_time"):
            items = rate * to_ns(bench["cpu_time"], unit) / 1e9
            per_item = to_ns(bench["real_time"], unit) / items
        medians[bench["run_name"]] = (bench["real_time"], unit, per_item)
    return medians


def cases_of(medians):
    """{case: {side: median}}; a case's name keeps the benchmark's arguments."""
    pattern = re.compile(r"^BM_(?P<case>.+?)_(?P<side>Ours|Peer\w+)(?P<args>/.*)?$")
    cases = {}
    for name, median in medians.items():
        match = pattern.match(name)
        if match:
            case = match["case"] + (match["args"] or "")
            cases.setdefault(case, {})[match["side"]] = median
    return cases


def to_ns(time, unit):
    return time * {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]


def main():
    args = parse_args()
    command = [args.binary, "--benchmark_format=json", f"--benchmark_repetitions={args.repetitions}",
               "--benchmark_report_aggregates_only=true", f"--benchmark_filter={args.filter}",
               f"--benchmark_min_time={args.min_time}"]
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    cases = cases_of(medians_of(json.loads(result.stdout)))

    def shown(median):
        time, unit, _ = median
        return f"{time:12.2f} {unit:<2}"

    def per_item(median):
        return f"{median[2]:10.2f}" if median[2] is not None else f"{'':10}"

    width = max((len(c) for c in cases), default=10)
    print(f"{'case':<{width}}  {'ours':>15}  {'peer':<24} {'peer time':>15}  {'ours/peer':>9}"
          f"  {'ours/item ns':>12} {'peer/item ns':>12}")
    for case in sorted(cases):
        sides = cases[case]
        ours = sides.get("Ours")
        if ours is None:
            continue
        peers = sorted(k for k in sides if k != "Ours")
        if not peers:
            print(f"{case:<{width}}  {shown(ours)}  {'(no peer)':<24}")
        for peer in peers:
            theirs = sides[peer]
            ratio = to_ns(ours[0], ours[1]) / to_ns(theirs[0], theirs[1]) if theirs[0] else float("inf")
            print(f"{case:<{width}}  {shown(ours)}  {peer[4:]:<24} {shown(theirs)}  {ratio:9.2f}"
                  f"  {per_item(ours):>12} {per_item(theirs):>12}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
