#!/usr/bin/env bash
# Starts Ragouminette under a virtual X server on the demonstration catalogue,
# shows the interactive help with "Aide Intéractive", moves the pointer over
# the rubric button "Recettes" and checks that the help panel changed its
# text (and that no help switch file was made); saves the window with the
# help panel as <output png>, the picture of the help in docs/.
#   ragouminette_help.sh <program> <backup file> <output png>
set -euo pipefail
program=$1
backup=$2
output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/RecettesQZ"
cp "$program" "$work/Ragouminette"
cp "$backup" "$work/RecettesQZ/Dernière Sauvegarde.qz5"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1
source "$2"
output=$3
rgm_wait_display
"$work/Ragouminette" &
pid=$!
window=$(rgm_wait_window --pid "$pid") || { echo "the window did not appear"; kill "$pid"; exit 1; }
rgm_wait_reload "$window" "$work/RecettesQZ" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
# The help panel Picture3: 5040, 3840 twips, 5535 x 2415: 369 x 161 pixels at 336, 256.
area=369x161+336+256
panel() { import -window "$window" -crop "$area" +repage "$work/$1"; }
# "Aide Intéractive" (MyButton10): centre at 1267, 4267 twips, 84, 284 pixels.
hidden=$(rgm_pixels "$window" "$area")
xdotool mousemove --window "$window" 84 284 click 1
rgm_poll rgm_pixels_differ "$window" "$area" "$hidden" || {
  echo "the help panel did not show"; kill "$pid"; exit 1; }
panel before.png
# "Recettes" (Command2): centre at 1267, 967 twips, 84, 64 pixels.
# Taken as soon as the panel changes, before the button's tooltip shows.
shown=$(rgm_pixels "$window" "$area")
xdotool mousemove --window "$window" 84 64
rgm_poll rgm_pixels_differ "$window" "$area" "$shown" || true
panel after.png
import -window "$window" "$output"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%% *}" != "0" ] || { echo "the help panel kept its text"; kill "$pid"; exit 1; }
if ls "$work"/*.qz6 >/dev/null 2>&1; then echo "a help switch file was made"; kill "$pid"; exit 1; fi
# "Fermer et Sortir".
xdotool mousemove --window "$window" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
wait "$pid"
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh" "$output"
echo "the help panel follows the pointer over the rubric button; picture in $output"
