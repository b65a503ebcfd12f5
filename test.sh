#!/usr/bin/env bash
# Installs what is missing, builds the test configuration with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite without a display. The build is
# optimised for debugging (-Og), so code that only an optimising compiler rejects breaks it
# too, without a second build.
#
#   ./test.sh [--release] [ctest arguments, e.g. -R tst_startup]
#
# --release builds and tests the plain Release configuration of "Building by hand" instead
# (in build/release-test): glibc's allocator and the optimiser as the program ships.
# JOBS limits the build and the tests to that many at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
w9_install_missing

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "${1:-}" = "--release" ]; then
    shift
    dir=build/release-test
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
else
    dir=build/test
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -Og" -DW9_SANITIZE=ON \
        -DW9_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$dir" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# One CPU-bound test per job and, beside them, as many tests that mostly wait out the
# device's pacing (see tests/CMakeLists.txt).
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpus": [{"id": "0", "slots": %d}], "waits": [{"id": "0", "slots": %d}]}]}\n' \
    "$jobs" "$jobs" >ctest-resources.json
ctest --output-on-failure -j $((2 * jobs)) --resource-spec-file ctest-resources.json "$@"
