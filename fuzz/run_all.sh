#!/usr/bin/env bash
# Builds the fuzz build and runs every harness for a fixed time, several side
# by side; fails when any harness finds a crash, hang, leak or bad access.
#   fuzz/run_all.sh [seconds per harness, default 20] [harness names...]
# FUZZ_JOBS (default 8, at most the cores) harnesses run at once; FUZZ_BUILD is
# the build folder (default build-fuzz); FUZZ_RUNS, when set, also ends each
# harness after that many inputs; FUZZ_FORK=N gives each harness N workers
# (libFuzzer -fork, FUZZ_RUNS then counting all of them); FUZZ_CORPUS is the
# folder of the grown corpora (default the build folder's fuzz-corpus), one
# folder per harness. Findings are kept in fuzz-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-20}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
cores=$(nproc)
jobs=${FUZZ_JOBS:-8}
(( jobs > cores )) && jobs=$cores
out=$root/fuzz-out
mkdir -p "$out"

CC=clang CXX=clang++ cmake -S . -B "$build" -DFUZZ=ON -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$out/configure.log"
cmake --build "$build" -j"$cores" --target fuzz_all

# Fresh seeds each run; the grown corpus of earlier runs is kept in the build folder.
rm -rf "$build/fuzz-seeds"
"$build/fuzz/fuzz_seeds" "$build/fuzz-seeds"

harnesses=("$@")
if (( ${#harnesses[@]} == 0 )); then
  for exe in "$build"/fuzz/fuzz_*; do
    name=$(basename "$exe")
    [[ -x $exe && $name != fuzz_seeds ]] && harnesses+=("$name")
  done
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

corpora=${FUZZ_CORPUS:-$build/fuzz-corpus}

run_one() {
  local name=$1 corpus=$corpora/$1
  mkdir -p "$corpus"
  local dirs=("$corpus")
  [[ -d $build/fuzz-seeds/$name ]] && dirs+=("$build/fuzz-seeds/$name")
  [[ -d fuzz/regressions/$name ]] && dirs+=("fuzz/regressions/$name")
  local limits=(-max_total_time="$seconds")
  [[ -f fuzz/dict/$name.dict ]] && limits+=(-dict="fuzz/dict/$name.dict")
  [[ -n ${FUZZ_RUNS:-} ]] && limits+=(-runs="$FUZZ_RUNS")
  # Forked workers would go on past hangs and running out of memory: those fail the run too.
  [[ -n ${FUZZ_FORK:-} ]] && limits+=(-fork="$FUZZ_FORK" -ignore_timeouts=0 -ignore_ooms=0)
  "$build/fuzz/$name" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$name-" "${dirs[@]}" >"$out/$name.log" 2>&1 && rc=0 || rc=$?
  echo "$rc" >"$out/$name.rc"
}

for name in "${harnesses[@]}"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
  rm -f "$out/$name.rc"
  run_one "$name" &
done
wait

failed=0
for name in "${harnesses[@]}"; do
  rc=$(cat "$out/$name.rc" 2>/dev/null || echo missing)
  state=ok
  [[ $rc == 0 ]] || { state=FAILED; failed=1; }
  # A forked run counts every worker's inputs on its status lines ("#N: cov: ...").
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' ||
    grep -o '^#[0-9]*:' "$out/$name.log" | tail -1 | tr -d '#:' || echo "?")
  printf '%-22s %-7s %12s runs\n' "$name" "$state" "$runs"
  if [[ $state != ok ]]; then
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$out/$name.log" | head -5 || true
  fi
done
exit $failed
