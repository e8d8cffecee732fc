#!/usr/bin/env bash
# Regression run: builds the fuzz targets and runs each once over every input of its committed
# corpus. Fails when any input crashes or trips a sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all
for exe in build/fuzz/bin/fuzz_*; do
  name=$(basename "$exe" | sed 's/^fuzz_//')
  corpus="fuzz/corpus/$name"
  [ -d "$corpus" ] || { echo "no corpus for $name"; exit 1; }
  files=$(find "$corpus" -type f | sort)
  [ -n "$files" ] || { echo "empty corpus for $name"; exit 1; }
  echo "fuzz regression: $name ($(echo "$files" | wc -l) inputs)"
  echo "$files" | xargs "$exe" -runs=1 >/dev/null 2>build/fuzz/regress-$name.log || { cat build/fuzz/regress-$name.log; exit 1; }
done
echo "fuzz regression: all targets clean"
