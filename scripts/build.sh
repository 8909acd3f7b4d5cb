#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $STOWLY_BUILD_DIR).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STOWLY_BUILD_DIR:-$top/build}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths under the source tree hash as relative ones, so other checkouts of it share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
# Debug info names the build folder; leave it out of the hash so that other checkouts hit too.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
