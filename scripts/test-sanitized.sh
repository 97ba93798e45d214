#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs the suite there, then ends the player with SIGTERM at ten moments
# of its start-up. The benchmarks and the real-window test are left out
# (too slow under the sanitizers). Pass CTest arguments to narrow the run,
# for example: bash scripts/test-sanitized.sh -R AudioControl
#
# TSAN=1 runs the ThreadSanitizer run instead, in build-tsan/: the library
# build's tests (the folder walk, the tag read-ahead, the shared tag
# readers, the row writer and the build as the window runs it) and a whole
# headless build of a generated music folder by the Configurator. Every
# report fails the run; scripts/tsan.supp holds only the outside
# libraries' own. Pass test names (gtest filters) to narrow it, for
# example: TSAN=1 bash scripts/test-sanitized.sh 'TagReadAhead*'
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-3}"

run_thread_sanitizer() {
  local flags="-fsanitize=thread -fno-omit-frame-pointer -g1"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
  # The tests of the build's threads, and what they stand on.
  local tests=(
    test_common_FolderLister_test test_common_Mp3CountWalk_test test_common_Database_test
    test_platform_TagFile_test test_platform_FileEnds_test test_platform_DescriptorTable_test
    test_platform_OpenBelow_test
    test_configurator_window_BuildRun_test
  )
  local t
  for t in tests/configurator/library/*_test.cpp; do
    tests+=("test_configurator_library_$(basename "$t" .cpp)")
  done
  # The program folder is assembled by a program of this build: what it
  # would report is not what this run asks about.
  TSAN_OPTIONS="report_bugs=0" cmake --build build-tsan -j "$jobs" \
    --target program_folder velmora-configurator bench_library_build "${tests[@]}"

  local logs="$PWD/build-tsan/tsan-logs"
  rm -rf "$logs"
  mkdir -p "$logs"
  # Reports go to files (one per process, the Configurator's too), so that
  # none is lost in a child's output; the run fails when any was written.
  # A test may fork a child that starts threads before it runs a program
  # (die_after_fork=0).
  export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:log_path=$logs/report:second_deadlock_stack=1:history_size=4:die_after_fork=0"
  # Qt's own event loop, not GLib's, so that GLib's frames stand only in
  # what GLib and GStreamer run themselves (see scripts/tsan.supp).
  export QT_NO_GLIB=1
  export QT_QPA_PLATFORM=offscreen VELMORA_AUDIO_SINK="fakesink sync=false"
  export VELMORA_TEST_OUTPUT="$PWD/build-tsan/test-output"
  local filter="${1:-*}"
  local failed=0
  printf '%s\n' "${tests[@]}" | xargs -P "$jobs" -I{} sh -c \
    'build-tsan/tests/{} --gtest_brief=1 --gtest_filter="$1" > "$2/{}.out" 2>&1 || echo {} >> "$2/failed"' \
    sh "$filter" "$logs"
  # A whole build by the Configurator, on every core, with its row writer,
  # read-ahead workers and folder walk.
  if [[ "$filter" == "*" ]]; then
    build-tsan/bench/bench_library_build --files 3000 --pairs 1 > "$logs/bench_library_build.out" 2>&1 \
      || echo bench_library_build >> "$logs/failed"
  fi
  if [[ -s "$logs/failed" ]]; then
    failed=1
    while read -r t; do
      echo "=== $t failed:"
      tail -n 30 "$logs/$t.out"
    done < "$logs/failed"
  fi
  local report
  for report in "$logs"/report.*; do
    [[ -e "$report" ]] || continue
    failed=1
    echo "=== ThreadSanitizer report $report:"
    cat "$report"
  done
  if [[ "$failed" == 0 ]]; then
    echo "ThreadSanitizer: no reports; ${#tests[@]} test programs and a whole build passed."
  fi
  return "$failed"
}

if [[ "${TSAN:-0}" == 1 ]]; then
  run_thread_sanitizer "$@"
  exit $?
fi

flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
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
