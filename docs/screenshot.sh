#!/usr/bin/env bash
# Takes the screenshot of the README: the installed program under Xvfb, its
# ingredients rubric open.  docs/screenshot.sh <installed Ragouminette> <png>
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"; fi
program=$1
out=$2
source "$(dirname "$0")/../scripts/x_session.sh"
rgm_wait_display
"$program" &
pid=$!
window=$(rgm_wait_window --pid "$pid") || {
  echo "the window did not appear"; kill "$pid" 2>/dev/null; exit 1; }
sleep 2.5
# "Ingrédients" (Command1): centre at 1267, 607 twips.
xdotool mousemove --window "$window" 84 40 click 1
sleep 1
import -window "$window" "$out"
kill "$pid"
