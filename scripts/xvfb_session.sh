#!/usr/bin/env bash
# Runs a command under a virtual X server of its own (one 1024 x 768 screen,
# 24 bits) and stops the server when the command ends. The server takes the
# first free display number itself (-displayfd): sessions started at the same
# time by several test runs never end up on one display. It never resets: a
# reset when the last client leaves (xdpyinfo waiting for the display, one
# program ending before the next starts) would refuse the next connection.
#   xvfb_session.sh COMMAND [ARGUMENTS...]
set -euo pipefail
dir=$(mktemp -d)
xvfb=
stop() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
# The server writes its display number once it listens; it closes the pipe
# without a number when it could not start.
number=
read -r number <"$dir/display" || true
[ -n "$number" ] || { echo "the virtual X server did not start"; cat "$dir/log"; exit 1; }
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
