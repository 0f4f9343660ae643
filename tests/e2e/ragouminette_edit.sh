#!/usr/bin/env bash
# Changes a price and deletes a recipe in the demonstration catalogue as a
# user would, under a virtual X server: "Ingrédients", a click on the price
# of "Beurre doux", the new price typed and Enter; "Recettes", "Supprimer
# cette Recette" on the first recipe ("Bœuf bourguignon") and "Oui"; then
# "Fermer et Sortir". A second start rebuilds the record files from the
# automatic backup: the price, the recipe lines of "Beurre doux" and the menu
# costs of their recipes follow the new price, and the recipe is gone from
# the recipes and the menus.
#   ragouminette_edit.sh <program> <backup file>
set -euo pipefail
program=$1
backup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/RecettesQZ" "$work/before"
cp "$program" "$work/Ragouminette"
cp "$backup" "$work/RecettesQZ/Dernière Sauvegarde.qz5"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1
source "$2"
rgm_wait_display
data="$work/RecettesQZ"

start() {
  "$work/Ragouminette" &
  pid=$!
  window=$(rgm_wait_window --pid "$pid") || { echo "the window did not appear"; kill "$pid"; exit 1; }
  # The data check rebuilds the record files; the reload follows.
  rgm_wait_reload "$window" "$data" || {
    echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
}
quit() {
  # "Fermer et Sortir".
  xdotool mousemove --window "$window" 84 448 click 1
  rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
  wait "$pid"
}

start
cp "$data/Ingredients.qz1" "$data/Recettes.qz2" "$data/Menus.qz3" "$work/before/"
# The gestures go to the main window, which handles them in the order they
# were made: the waits are for the files each edit writes and for the
# confirmation box.
# "Ingrédients" (Command1), then the price cell of the third row, "Beurre
# doux" (rows of 12 pixels under the header of ListView1).
xdotool mousemove --window "$window" 84 40 click 1
xdotool mousemove --window "$window" 742 198 click 1
xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "12,4"
stamp=$(rgm_stamp "$data/Ingredients.qz1")
xdotool key Return
rgm_wait_change "$data/Ingredients.qz1" "$stamp" || {
  echo "the new price was not saved"; kill "$pid"; exit 1; }
# "Recettes" (Command2) shows the first recipe; "Supprimer cette Recette"
# (Command6) asks first.
xdotool mousemove --window "$window" 84 64 click 1
xdotool mousemove --window "$window" 84 216 click 1
box=$(rgm_wait_window --name "Demande de Destruction d'une Recette") || {
  echo "no confirmation"; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$box"
stamp=$(rgm_stamp "$data/Recettes.qz2")
# Yes, by its mnemonic in English or in French.
xdotool key y o
rgm_wait_gone "$box" || { echo "the confirmation stayed"; kill "$pid"; exit 1; }
rgm_wait_change "$data/Recettes.qz2" "$stamp" || {
  echo "the recipe was not deleted"; kill "$pid"; exit 1; }
quit

start
cp "$data/Ingredients.qz1" "$data/Recettes.qz2" "$data/Menus.qz3" "$work/"
quit
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh"

python3 - "$work/before" "$work" <<'PY'
import sys
before, after = sys.argv[1], sys.argv[2]

def records(folder, name, fields):
    data = open(f"{folder}/{name}", "rb").read()
    count = int(data[:60].split(b"v2")[0].strip() or 0)
    rows = []
    for n in range(1, count + 1):
        rec = data[n * 210:(n + 1) * 210]
        rows.append([rec[a:a + w].decode("cp1252").strip() for a, w in fields])
    return rows

ING = [(0, 50), (50, 10)]
REC = [(0, 60), (60, 50), (110, 10), (120, 10)]
MEN = [(0, 60), (60, 60), (120, 8), (128, 2)]
fail = []
price = {n: p for n, p in records(after, "Ingredients.qz1", ING)}
if price.get("Beurre doux") != "12.40":
    fail.append(f"price of Beurre doux: {price.get('Beurre doux')!r}")
old_lines = records(before, "Recettes.qz2", REC)
new_lines = records(after, "Recettes.qz2", REC)
gone = "Bœuf bourguignon"
want_lines, raise_by = [], {}
for r, i, q, c in old_lines:
    if r == gone:
        continue
    if i == "Beurre doux":
        new = float(q) * 12.4 / 1000
        raise_by[r] = raise_by.get(r, 0.0) + new - float(c)
        c = "%.15g" % new
    want_lines.append([r, i, q, c])
if new_lines != want_lines:
    fail.append("recipe lines differ:\n" + "\n".join(map(str, new_lines)))
old_menus = records(before, "Menus.qz3", MEN)
new_menus = records(after, "Menus.qz3", MEN)
want_menus = [m for m in old_menus if m[1] != gone]
if [m[:2] + m[3:] for m in new_menus] != [m[:2] + m[3:] for m in want_menus]:
    fail.append("menu lines differ:\n" + "\n".join(map(str, new_menus)))
else:
    for old, new in zip(want_menus, new_menus):
        expected = float(old[2]) + raise_by.get(old[1], 0.0)
        if abs(float(new[2]) - expected) > 1e-4:
            fail.append(f"menu {new}: expected a recipe cost of {expected}")
if fail:
    print("\n".join(fail))
    sys.exit(1)
print("the new price, its line and menu costs and the deleted recipe survive a restart")
PY
