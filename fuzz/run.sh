#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60), side by side on the available cores, and prints
# the executions and findings of each. Findings go to fuzz/findings/<target>/. QX_FUZZ_JOBS caps
# how many run at once (default: one per core).
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build/fuzz/bin/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi

jobs="${QX_FUZZ_JOBS:-$(nproc)}"
logdir=build/fuzz/logs
mkdir -p "$logdir"
run_one() {
  local name="$1"
  local work="build/fuzz/corpus-work/$name"
  mkdir -p "$work" "fuzz/findings/$name"
  "build/fuzz/bin/fuzz_$name" "$work" "fuzz/corpus/$name" -max_total_time="$seconds" \
    -artifact_prefix="fuzz/findings/$name/" -print_final_stats=1 >"$logdir/$name.log" 2>&1 || true
}
export -f run_one
export seconds logdir
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

printf '%-28s %14s %10s\n' target executions findings
for name in "${targets[@]}"; do
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logdir/$name.log" | grep -o '[0-9]*$' || echo 0)
  findings=$(find "fuzz/findings/$name" -type f | wc -l)
  printf '%-28s %14s %10s\n' "$name" "${execs:-0}" "$findings"
done
