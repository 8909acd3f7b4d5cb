#!/usr/bin/env bash
# Runs a command on an X server of its own: a fresh Xvfb whose display number the server picks
# itself (-displayfd), so that any number of GUI tests run side by side without sharing a screen,
# a focus or a pointer. The server ends with the command; the command's exit status is returned.
set -uo pipefail
fifo="$(mktemp -u "${TMPDIR:-/tmp}/stowly-display.XXXXXX")"
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
# The server is asked to end, and killed if it has not within five seconds.
stop() {
  kill "$server" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$fifo"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
number=""
read -r number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
  echo "with-display.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
