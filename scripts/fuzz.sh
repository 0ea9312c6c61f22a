#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for t in build/fuzz/tests/fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
  seeds=tests/fuzz/seeds/$name
  echo "fuzzing $name for ${secs}s"
  if [ -d "$seeds" ]; then
    "$t" -max_total_time="$secs" -print_final_stats=0 "$corpus" "$seeds" 2>&1 | tail -n 2
  else
    "$t" -max_total_time="$secs" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
  fi
done
