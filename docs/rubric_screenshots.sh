#!/usr/bin/env bash
# Takes a screenshot of each rubric of the installed program under Xvfb: the
# ingredients, the recipes (the first recipe selected) and the menus (the
# first menu selected).
#   docs/rubric_screenshots.sh <installed Ragouminette> <output folder>
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"; fi
program=$1
out=$2
# The welcome window of a first start would cover the main window.
rm -f "$(dirname "$program")/Installation.qz7"
source "$(dirname "$0")/../scripts/x_session.sh"
rgm_wait_display
"$program" &
pid=$!
window=$(rgm_wait_window --pid "$pid") || {
  echo "the window did not appear"; kill "$pid" 2>/dev/null; exit 1; }
sleep 2.5
# The rubric buttons Command1, Command2, Command3: centres at x 1267 twips and
# y 607, 967, 1327 twips.
shoot() {
  xdotool mousemove --window "$window" 84 "$1" click 1
  sleep 1
  # Move the pointer away so that no button is shown under it.
  xdotool mousemove --window "$window" 500 490
  sleep 0.5
  import -window "$window" "$out/$2"
}
shoot 40 rubrique-ingredients.png
shoot 64 rubrique-recettes.png
shoot 88 rubrique-menus.png
kill "$pid"
