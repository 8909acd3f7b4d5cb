#!/usr/bin/env bash
# Builds the report data feed's tests with the thread sanitizer into build-tsan/ (or
# $STOWLY_TSAN_BUILD_DIR) and runs the test of the report threads there: two workers, each on
# its own job and report connection, fill the item variables of 1,000 rows while the window
# thread queries the data file. Any report of the sanitizer fails the run. The ordinary build
# is not affected.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STOWLY_TSAN_BUILD_DIR:-$top/build-tsan}"
jobs="${STOWLY_JOBS:-3}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
cmake -S "$top" -B "$build" -G Ninja -DSTOWLY_TSAN=ON -DSTOWLY_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "$@" >/dev/null
cmake --build "$build" -j "$jobs" --target test_domain_reports_feed
# The libraries built without the sanitizer that it misreads are named in the suppressions.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$top/scripts/tsan-suppressions.txt"
"$build/tests/domain/reports/feed/test_domain_reports_feed" --gtest_filter='ReportThreadsTest.*'
