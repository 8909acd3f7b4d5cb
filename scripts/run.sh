#!/usr/bin/env bash
# Installs what the program needs, builds the program and its setup program (no tests), and
# starts Stowly on its default data folder.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" -DSTOWLY_BUILD_TESTS=OFF -DSTOWLY_BUILD_BENCH=OFF
build="${STOWLY_BUILD_DIR:-$top/build}"
# A user's first start writes the settings from the defaults and makes the empty data file.
exec "$build/stowly" "$@"
