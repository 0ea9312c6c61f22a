#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then once more under
# AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

# Counts from ctest's closing line ("100% tests passed, 0 tests failed out of N").
count() {
  local line; line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  echo $((total - failed)) "$failed"
}

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release 2>&1 | tee "$log/release.txt"
read -r p1 f1 < <(count "$log/release.txt")

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan 2>&1 | tee "$log/asan.txt"
read -r p2 f2 < <(count "$log/asan.txt")

bash scripts/fuzz.sh 20

echo "release: $p1 passed, $f1 failed; sanitizers: $p2 passed, $f2 failed"
echo "tests: $((p1 + p2)) passed, $((f1 + f2)) failed"
