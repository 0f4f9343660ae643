#!/usr/bin/env bash
# Starts Ragouminette as a user would, in a fresh program folder holding an
# automatic backup, under a virtual X server; starts it a second time, which
# refuses to run; clicks "Fermer et Sortir"; checks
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
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
"$work/Ragouminette" &
pid=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then echo "the window did not appear"; kill "$pid"; exit 1; fi
# The data check rebuilds the record files in the first second; the reload
# follows one second later. A loaded machine may take longer.
for _ in $(seq 1 300); do
  [ -f "$work/RecettesQZ/Menus.qz3" ] && break
  sleep 0.1
done
[ -f "$work/RecettesQZ/Menus.qz3" ] || { echo "the record files were not rebuilt"; kill "$pid"; exit 1; }
sleep 1.5
# A second start shows the double-start message and ends; the first runs on.
"$work/Ragouminette" &
second=$!
box=""
for _ in $(seq 1 300); do
  box=$(xdotool search --onlyvisible --name "Programme en double D" 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -z "$box" ]; then echo "no double-start message"; kill "$second" "$pid"; exit 1; fi
xdotool windowfocus "$box"
xdotool key Return
for _ in $(seq 1 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second" 2>/dev/null; then echo "the second start did not end"; kill "$second" "$pid"; exit 1; fi
kill -0 "$pid" 2>/dev/null || { echo "the first instance ended"; exit 1; }
# "Fermer et Sortir": Command4 at 240, 3000 (2055 x 495 twips) in MyFrame4 at
# 0, 3480: its centre is at 1267, 6727 twips, 84, 448 pixels.
xdotool mousemove --window "$window" 84 448 click 1
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "the program did not end"; kill "$pid"; exit 1; fi
wait "$pid"
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" "$work"

data="$work/RecettesQZ"
cmp "$backup" "$data/Dernière Sauvegarde.qz5"
dated=("$data/Sauvegardes/"Sauvegarde\ Ragouminette\ du\ *.qz5)
[ ${#dated[@]} -eq 1 ] && [ -f "${dated[0]}" ] || { echo "expected one dated copy"; ls -la "$data/Sauvegardes"; exit 1; }
cmp "$backup" "${dated[0]}"
for f in Ingredients.qz1 Recettes.qz2 Menus.qz3 le1.qz1 le2.qz2 le3.qz3; do
  [ ! -e "$data/$f" ] || { echo "$f was left in the data folder"; exit 1; }
done
echo "exit backup and dated copy match, no record file left"
