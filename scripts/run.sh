#!/usr/bin/env bash
# Installs what the program needs, builds the program and its setup program (no tests), and
# starts Stowly on its default data folder.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" -DSTOWLY_BUILD_TESTS=OFF -DSTOWLY_BUILD_BENCH=OFF
build="${STOWLY_BUILD_DIR:-$top/build}"
# A first start needs the settings and an empty data file, which the setup program writes.
if [ -x "$build/setup/stowly-setup" ]; then
  "$build/setup/stowly-setup" --if-missing
fi
exec "$build/stowly" "$@"
