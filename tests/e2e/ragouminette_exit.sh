#!/usr/bin/env bash
# Starts Ragouminette as a user would, in a fresh program folder holding an
# automatic backup, under a virtual X server; starts it a second time with
# another TMPDIR, which refuses to run; clicks "Fermer et Sortir"; checks
# that the automatic backup and its dated copy hold the same bytes as before
# and that no record file is left.
#   ragouminette_exit.sh <program> <backup file>
set -euo pipefail
program=$1
backup=$2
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
rgm_wait_display
"$work/Ragouminette" &
pid=$!
window=$(rgm_wait_window --pid "$pid") || { echo "the window did not appear"; kill "$pid"; exit 1; }
# The data check rebuilds the record files; the reload follows.
rgm_wait_reload "$window" "$work/RecettesQZ" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
# A second start shows the double-start message and ends; the first runs on.
# It has a temporary folder of its own: the lock lies in the data folder.
mkdir -p "$work/tmp2"
TMPDIR="$work/tmp2" "$work/Ragouminette" &
second=$!
box=$(rgm_wait_window --name "Programme en double D") || {
  echo "no double-start message"; kill "$second" "$pid"; exit 1; }
xdotool windowfocus "$box"
xdotool key Return
rgm_wait_end "$second" || { echo "the second start did not end"; kill "$second" "$pid"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the first instance ended"; exit 1; }
# "Fermer et Sortir": Command4 at 240, 3000 (2055 x 495 twips) in MyFrame4 at
# 0, 3480: its centre is at 1267, 6727 twips, 84, 448 pixels.
xdotool mousemove --window "$window" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
wait "$pid"
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh"

data="$work/RecettesQZ"
cmp "$backup" "$data/Dernière Sauvegarde.qz5"
dated=("$data/Sauvegardes/"Sauvegarde\ Ragouminette\ du\ *.qz5)
[ ${#dated[@]} -eq 1 ] && [ -f "${dated[0]}" ] || { echo "expected one dated copy"; ls -la "$data/Sauvegardes"; exit 1; }
cmp "$backup" "${dated[0]}"
for f in Ingredients.qz1 Recettes.qz2 Menus.qz3 le1.qz1 le2.qz2 le3.qz3; do
  [ ! -e "$data/$f" ] || { echo "$f was left in the data folder"; exit 1; }
done
echo "exit backup and dated copy match, no record file left"
