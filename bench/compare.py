#!/usr/bin/env python3
"""Runs qxroot-bench and prints, for every case, the ratio of ours to each peer.

Benchmarks are named BM_<Case>_Ours and BM_<Case>_Peer<Name>. The ratio is the median of ours over
the median of the peer (below 1.0 means ours is faster).

    bench/compare.py [--binary build/release/bin/qxroot-bench] [--repetitions 5] [--filter REGEX]
"""
import argparse
import json
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/bin/qxroot-bench")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--min-time", default="0.1", help="seconds per repetition")
    args = parser.parse_args()

    command = [args.binary, "--benchmark_format=json", f"--benchmark_repetitions={args.repetitions}",
               "--benchmark_report_aggregates_only=true", f"--benchmark_filter={args.filter}",
               f"--benchmark_min_time={args.min_time}"]
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    data = json.loads(result.stdout)

    medians = {}
    for bench in data["benchmarks"]:
        if bench.get("aggregate_name") == "median":
            medians[bench["run_name"]] = bench["real_time"]

    pattern = re.compile(r"^BM_(?P<case>.+)_(?P<side>Ours|Peer\w+)$")
    cases = {}
    for name, time in medians.items():
        match = pattern.match(name.split("/")[0])
        if match:
            cases.setdefault(match["case"], {})[match["side"]] = time

    width = max((len(c) for c in cases), default=10)
    print(f"{'case':<{width}}  {'ours (ns)':>12}  {'peer':<24} {'peer (ns)':>12}  {'ours/peer':>9}")
    for case in sorted(cases):
        sides = cases[case]
        ours = sides.get("Ours")
        peers = sorted(k for k in sides if k != "Ours")
        if ours is None:
            continue
        if not peers:
            print(f"{case:<{width}}  {ours:12.2f}  {'(no peer)':<24}")
        for peer in peers:
            ratio = ours / sides[peer] if sides[peer] else float("inf")
            print(f"{case:<{width}}  {ours:12.2f}  {peer[4:]:<24} {sides[peer]:12.2f}  {ratio:9.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
