#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/bench) and runs them all, offscreen. Every figure
# is the median of 5 runs; the machine's load (uptime) is printed first, since the figures
# only compare on a quiet machine. Arguments go to bench_process, e.g.
#   bench/run.sh --cpu-seconds 10     # shorter idle CPU windows while iterating
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9_BUILD_TESTS=OFF -DW9_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" \
    --target W9 w9-emulator bench_curves bench_frame bench_editor bench_process

export QT_QPA_PLATFORM=offscreen
# -median repeats each benchmark with its set-up (a whole main window); on a busy machine that
# takes longer than QtTest's default limit per test function.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-3600000}
b=build/bench/bench
echo "== load: $(uptime)"
echo "== idle tick with every page built (multi-point view shown and not), start to shown window"
"$b/frame/bench_frame" -median 5
echo "== curve broadcast and the 60 Hz drag"
"$b/output/bench_editor" -median 5
echo "== curves"
"$b/controls/bench_curves" -median 5
echo "== start from exec, resident memory, idle CPU (offline, online after read-all)"
"$b/process/bench_process" "$@"
echo "== load: $(uptime)"
