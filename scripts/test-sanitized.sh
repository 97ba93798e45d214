#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs the suite there, then ends the player with SIGTERM at ten moments
# of its start-up. The benchmarks and the real-window test are left out
# (too slow under the sanitizers). Pass CTest arguments to narrow the run,
# for example: bash scripts/test-sanitized.sh -R AudioControl
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
jobs="${JOBS:-3}"
cmake --build build-asan -j "$jobs"
# Leak checks are slow and need full stacks for the suppressions to match:
# LEAKS=1 turns them on.
if [[ "${LEAKS:-0}" == 1 ]]; then
  export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
else
  export ASAN_OPTIONS="detect_leaks=0"
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "^(bench_|player_e2e$)" "$@"
# The start-up is slower under the sanitizers: the ten moments reach 9 s.
build-asan/bench/bench_autodj_soak --sigterm 9000
