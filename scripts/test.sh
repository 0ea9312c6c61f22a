#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then once more under
# AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

# The test programs and fuzz runs see no network but the loopback where the machine lets
# a process have a namespace of its own (unshare -rn, then bring lo up): a test reaching for
# another machine fails there. Elsewhere they run as they are, and ctest's OfflineSources
# check still catches an outside address or host name in the sources.
offline=()
if unshare -rn sh -c 'ip link set lo up' 2>/dev/null; then
  offline=(unshare -rn sh -c 'ip link set lo up && exec "$@"' offline)
  echo "tests run with the loopback as their only network"
else
  echo "no network namespace here (unshare -rn or ip missing): tests run on the machine's network"
fi

# Counts from ctest's closing line ("100% tests passed, 0 tests failed out of N").
count() {
  local line; line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  echo $((total - failed)) "$failed"
}

cmake --preset release
cmake --build --preset release -j "$jobs"
"${offline[@]}" ctest --preset release 2>&1 | tee "$log/release.txt"
read -r p1 f1 < <(count "$log/release.txt")

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "${offline[@]}" ctest --preset asan 2>&1 | tee "$log/asan.txt"
read -r p2 f2 < <(count "$log/asan.txt")

"${offline[@]}" bash scripts/fuzz.sh 20

echo "release: $p1 passed, $f1 failed; sanitizers: $p2 passed, $f2 failed"
echo "tests: $((p1 + p2)) passed, $((f1 + f2)) failed"
