#!/usr/bin/env bash
# Builds the tree with the address, leak and undefined-behaviour sanitizers into build-sanitize/
# (or $STOWLY_SANITIZE_BUILD_DIR) and runs every test there. Leaks inside GTK's font and
# accessibility libraries are suppressed (scripts/lsan.supp); any other finding fails the run.
# The ordinary build and test commands are not affected.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STOWLY_SANITIZE_BUILD_DIR:-$top/build-sanitize}"
jobs="${STOWLY_JOBS:-3}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths under the source tree hash as relative ones, so other checkouts of it share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
# -O1 with line tables only: the sanitizers' usual setting, and much quicker to build than -O2 -g.
cmake -S "$top" -B "$build" -G Ninja -DSTOWLY_SANITIZE=ON -DSTOWLY_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# GTK would load its accessibility bridge, whose D-Bus connection is never freed and whose
# leaks the fast unwinder cannot trace back to the suppressed libraries; the tests need no
# accessibility bus.
export NO_AT_BRIDGE=1
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs"
