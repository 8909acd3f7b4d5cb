#!/usr/bin/env bash
# Installs the Debian packages that the program needs to build and run (scripts/packages.txt)
# and, with --tests, those of the tests too (scripts/packages-test.txt) and the Office Open XML
# validator the workbook tests check their files with (npm, into ~/.cache/stowly-tools). Safe to
# run again: it installs only what is missing, as root or through sudo.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$here/packages.txt")
[ "${1:-}" = "--tests" ] && lists+=("$here/packages-test.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | grep -v '^\s*$')

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
# npm comes with Node.js from some sources and as a package of its own from Debian.
if [ "${1:-}" = "--tests" ] && ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "deps.sh: run as root or install sudo" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = "--tests" ]; then
  tools="${STOWLY_TOOLS_DIR:-$HOME/.cache/stowly-tools}"
  validator_version=0.4.6
  if ! grep -qs "\"version\": \"$validator_version\"" \
      "$tools/node_modules/@ooxml-tools/validate/package.json"; then
    echo "Installing the Office Open XML validator into $tools"
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --silent "@ooxml-tools/validate@$validator_version"
  fi
fi
