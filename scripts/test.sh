#!/usr/bin/env bash
# Installs the dependencies of the program and of the tests, builds everything (the program, the
# tests and the benchmarks), and runs every test through CTest, side by side on every core (each
# GUI case on an X server of its own). Exits non-zero on any failure.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/deps.sh" --tests

# Tests that pin a locale need these two.
need_locales=()
for loc in en_US.UTF-8 de_DE.UTF-8; do
  locale -a 2>/dev/null | grep -qix "${loc/UTF-8/utf8}" || need_locales+=("$loc")
done
if [ ${#need_locales[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for loc in "${need_locales[@]}"; do
    $sudo sed -i "s/^# *\(${loc} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${loc} UTF-8" /etc/locale.gen || echo "${loc} UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi

# Each file includes only headers of the libraries its own library declares.
python3 "$top/scripts/check-layering.py" "$top"

"$top/scripts/build.sh" -DSTOWLY_BUILD_TESTS=ON -DSTOWLY_BUILD_BENCH=ON
build="${STOWLY_BUILD_DIR:-$top/build}"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
