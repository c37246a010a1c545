#!/usr/bin/env bash
# The suite on emulated CPUs: the in-process tests (every kernel at every
# level the CPU has, against its plain form, and the level the start-up
# picks, against the table of kernel_form_test.cpp) and the end-to-end tests
# of the built programs, under qemu-user, on CPU models that have each
# vector level and each gap between two: the 64-bit build on qemu64 (SSE2
# only), Nehalem, SandyBridge (AVX without AVX2) and Haswell; the 32-bit
# build, as the Windows programs are compiled, on pentium2 (no SSE),
# pentium3 (SSE without SSE2), pentium3 with SSE2, and Haswell.
#
#   tests/qemu/run-on-cpu-models.sh [CMAKE_OPTION...]
#
# Builds build/ (with the tests) and build-linux32/ (the linux32 preset)
# first, the options given going to both; needs qemu-user and g++-multilib.
# The logs go to build-cpu-models/. CMAKE_BUILD_PARALLEL_LEVEL sets the
# number of jobs, for the builds and for the runs (one model each).
set -euo pipefail
# cpu_level prints the level a model gets: the best it has, not one held back.
unset LSIFT_FORM
cd "$(dirname "$0")/../.."

# Build and CPU model, the longest runs first (the more levels, the longer),
# so that the last to start are short ones.
runs=("32 Haswell" "32 pentium3,+sse2" "64 Haswell" "64 qemu64" "64 Nehalem" "64 SandyBridge"
      "32 pentium2" "32 pentium3")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
targets=(lsift_tests lsift_e2e_tests cpu_level)

qemu_64=$(command -v qemu-x86_64) && qemu_32=$(command -v qemu-i386) ||
  { echo "$0: qemu-x86_64 and qemu-i386 are missing (Debian: apt-get install qemu-user)" >&2; exit 1; }

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLSIFT_TESTS=ON "$@"
cmake --build build -j "$jobs" --target "${targets[@]}"
cmake --preset linux32 "$@"
cmake --build --preset linux32 -j "$jobs" --target "${targets[@]}"

logs=build-cpu-models
rm -rf "$logs"
mkdir -p "$logs"

# TCG lacks some features of the newer models, none of them a vector one
# (x2apic, pcid, rtm; syscall and lm for 32 bits), and warns of each on
# standard error, where the programs must write nothing: they are switched
# off in the model string, as qemu names them in its warnings.
quiet_cpu() {
  local qemu=$1 model=$2 probe=$3 switches warnings
  switches=$("$qemu" -cpu "$model" "$probe" 2>&1 >/dev/null |
    sed -n 's/.*TCG doesn.t support requested feature: .*\.\([^. ]*\) \[bit [0-9]*\]$/,-\1/p' | tr -d '\n')
  warnings=$("$qemu" -cpu "$model$switches" "$probe" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$0: qemu still writes to standard error on $model$switches:" >&2
    echo "$warnings" >&2
    return 1
  fi
  echo "$model$switches"
}

# The tests of one build on one model, each part into a log of its own and
# a line "status seconds tests-passed" into its .result file.
run_part() {
  local log=$1 started status=pass
  shift
  started=$(date +%s)
  "$@" > "$log.log" 2>&1 || status=FAIL
  echo "$status $(($(date +%s) - started)) $(grep -c '^\[       OK \]' "$log.log")" > "$log.result"
}

run_model() {
  local bits=$1 model=$2 build qemu cpu
  if [ "$bits" = 64 ]; then build=build qemu=$qemu_64; else build=build-linux32 qemu=$qemu_32; fi
  local log="$logs/$bits-${model//[,+]/_}"
  if ! cpu=$(quiet_cpu "$qemu" "$model" "$build/cpu_level" 2> "$log.cpu"); then
    echo "FAIL 0 0" > "$log.in-process.result"
    echo "FAIL 0 0" > "$log.e2e.result"
    return
  fi
  "$qemu" -cpu "$cpu" "$build/cpu_level" > "$log.level" 2>> "$log.cpu"
  echo "$cpu" >> "$log.cpu"
  run_part "$log.in-process" env QEMU_CPU="$cpu" LSIFT_TEST_CPU_MODEL="$model" "$qemu" "$build/tests/lsift_tests"
  run_part "$log.e2e" env LSIFT_E2E_RUNNER="$qemu" QEMU_CPU="$cpu" "$build/tests/lsift_e2e_tests"
}

started=$(date +%s)
for run in "${runs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_model $run &
done
wait

level_names=(plain SSE2 AVX2 strings AVX-512)
failed=0
echo
echo "bits  model           level  in-process tests   seconds  end-to-end tests   seconds"
for run in "${runs[@]}"; do
  set -- $run
  log="$logs/$1-${2//[,+]/_}"
  level=$(cat "$log.level" 2>/dev/null || true)
  case $level in 0 | 1 | 2 | 4) level=${level_names[$level]} ;; *) level="?" ;; esac
  read -r in_status in_seconds in_tests < "$log.in-process.result"
  read -r e2e_status e2e_seconds e2e_tests < "$log.e2e.result"
  printf '%-5s %-15s %-6s %-4s %13s  %7s  %-4s %12s  %7s\n' "$1" "$2" "$level" \
    "$in_status" "$in_tests" "$in_seconds" "$e2e_status" "$e2e_tests" "$e2e_seconds"
  if [ "$level" = "?" ]; then
    failed=1
    echo "---- no level from cpu_level on this model:"
    cat "$log.cpu"
  fi
  for part in in-process e2e; do
    read -r status _ < "$log.$part.result"
    [ "$status" = FAIL ] || continue
    failed=1
    echo "---- the failures in $log.$part.log:"
    grep -E -A12 '(Failure|FAILED|qemu)' "$log.$part.log" | head -60 || tail -30 "$log.$part.log"
  done
done
echo "all runs: $(($(date +%s) - started)) s, $jobs at a time"
exit "$failed"
