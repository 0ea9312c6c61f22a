#!/usr/bin/env bash
# Builds everything and runs the whole test suite, then each test program once more
# whole in a shuffled order (a fresh seed each time, printed; TEST_SEED=N replays one),
# then the suite under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz
# target briefly.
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

# Counts from a test program's closing lines ("[  PASSED  ] N tests.", "[  FAILED  ] M
# tests, listed below:"); a program that ended without them (a crash) counts one failure.
gcount() {
  local passed failed
  passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\.$/\1/p' "$1" | tail -n 1)
  failed=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:$/\1/p' "$1" | tail -n 1)
  if [ -z "$passed" ]; then passed=0; failed=${failed:-1}; fi
  if [ "$2" -ne 0 ] && [ "${failed:-0}" -eq 0 ]; then failed=1; fi
  echo "$passed" "${failed:-0}"
}

# Each program whole, in one process, shuffled: a test that leans on what another left
# behind fails here. The programs run side by side.
seed=${TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "shuffled runs with seed $seed (replay: TEST_SEED=$seed bash scripts/test.sh)"
programs=(engine_tests services_tests model_tests game_tests)
pids=()
for t in "${programs[@]}"; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "build/release/tests/$t" --gtest_shuffle \
    --gtest_random_seed="$seed" >"$log/shuffled_$t.txt" 2>&1 &
  pids+=($!)
done
p3=0 f3=0
for i in "${!programs[@]}"; do
  t=${programs[$i]} rc=0
  wait "${pids[$i]}" || rc=$?
  read -r p f < <(gcount "$log/shuffled_$t.txt" "$rc")
  echo "shuffled $t (seed $seed): $p passed, $f failed"
  if [ "$f" -ne 0 ]; then
    sed -n '/tests\?, listed below:$/,/FAILED TESTS\?$/p' "$log/shuffled_$t.txt" | grep . || tail -n 20 "$log/shuffled_$t.txt"
  fi
  p3=$((p3 + p)) f3=$((f3 + f))
done

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "${offline[@]}" ctest --preset asan 2>&1 | tee "$log/asan.txt"
read -r p2 f2 < <(count "$log/asan.txt")

"${offline[@]}" bash scripts/fuzz.sh 20

echo "release: $p1 passed, $f1 failed; shuffled (seed $seed): $p3 passed, $f3 failed; sanitizers: $p2 passed, $f2 failed"
echo "tests: $((p1 + p3 + p2)) passed, $((f1 + f3 + f2)) failed"
[ $((f1 + f3 + f2)) -eq 0 ]
