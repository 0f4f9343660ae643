#!/usr/bin/env bash
# Imports a supplier's price list into the demonstration catalogue as a user
# would, under a virtual X server: the "≡" icon, "Importer des Prix
# (CSV)...", the path typed into the open dialog, "Appliquer" in the preview
# window, OK; then "Fermer et Sortir". The exit backup holds the new price of
# "Beurre doux" (named "BEURRE DOUX" in the list, 12,40 €), the costs of its
# recipe lines at that price and the menu costs of their recipes raised by
# the same amounts; the unknown name of the list, left unticked, was not
# added, and nothing else changed.
#   ragouminette_price_list.sh <program> <backup file>
set -euo pipefail
program=$1
backup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/RecettesQZ" "$work/before"
cp "$program" "$work/Ragouminette"
cp "$backup" "$work/RecettesQZ/Dernière Sauvegarde.qz5"
printf '\xef\xbb\xbfD\xc3\xa9signation;Prix au kg\r\nBEURRE DOUX;12,40 \xe2\x82\xac\r\nSafran de Provence;"2 000,00"\r\n' \
  >"$work/tarifs.csv"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1
source "$2"
rgm_wait_display
data="$work/RecettesQZ"
"$work/Ragouminette" &
pid=$!
fail() { echo "$1"; import -window root "$work/screen.png" 2>/dev/null || true; kill "$pid"; exit 1; }
window=$(rgm_wait_window --pid "$pid") || fail "the window did not appear"
# The data check rebuilds the record files; the reload follows.
rgm_wait_reload "$window" "$data" || fail "the record files were not rebuilt and loaded"
cp "$data/Ingredients.qz1" "$data/Recettes.qz2" "$data/Menus.qz3" "$work/before/"
# The "≡" icon (Image4, 2100, 2400 in MyFrame4 at 0, 3480; 375 twips wide)
# pops up the menu; the last two items are the CSV ones.
xdotool mousemove --window "$window" 152 404 click 1
rgm_wait_popup "$pid" || fail "the menu did not open"
xdotool key Up Up Return
dialog=$(rgm_wait_window --name "Liste de Prix de votre Fournisseur") || fail "no open dialog"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$work/tarifs.csv"
xdotool key Return
preview=$(rgm_wait_window --name "Importer des Prix") || fail "no preview window"
# "Appliquer" (CommandAppliquer at 9000, 7100, 1900 x 450 twips).
xdotool mousemove --window "$preview" 663 488 click 1
box=$(rgm_wait_window --name "Prix Mis") || fail "no message after the import"
xdotool windowfocus --sync "$box"
xdotool key Return
rgm_wait_gone "$box" || fail "the message stayed"
# "Fermer et Sortir".
xdotool mousemove --window "$window" 84 448 click 1
rgm_wait_end "$pid" || fail "the program did not end"
wait "$pid"
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh" || {
  [ -f "$work/screen.png" ] && cp "$work/screen.png" "${RGM_E2E_SCREEN:-/tmp}/price_list_failure.png"
  exit 1
}

python3 - "$work/before" "$work/RecettesQZ/Dernière Sauvegarde.qz5" <<'PY'
import sys
before, backup = sys.argv[1], sys.argv[2]

def records(name, fields):
    data = open(f"{before}/{name}", "rb").read()
    count = int(data[:60].split(b"v2")[0].strip() or 0)
    return [data[n * 210:(n + 1) * 210] for n in range(1, count + 1)]

def backed_up(source):
    data = open(backup, "rb").read()
    recs = [data[k:k + 211] for k in range(211, len(data), 211)]
    return [r[:210] for r in recs if r[210:211] == source]

def text(rec, a, w):
    return rec[a:a + w].decode("cp1252").strip()

def field(rec, a, w, value):
    return rec[:a] + value.encode("cp1252").ljust(w, b" ") + rec[a + w:]

fail = []
want_ing = []
for r in records("Ingredients.qz1", None):
    if text(r, 0, 50) == "Beurre doux":
        r = field(r, 50, 10, "12.40")
    want_ing.append(r)
if backed_up(b"1") != want_ing:
    fail.append("ingredients differ: " + str([text(r, 0, 50) + " " + text(r, 50, 10) for r in backed_up(b"1")]))
raise_by = {}
want_lines = []
for r in records("Recettes.qz2", None):
    if text(r, 60, 50) == "Beurre doux":
        new = float(text(r, 110, 10)) * 12.4 / 1000
        recipe = text(r, 0, 60)
        raise_by[recipe] = raise_by.get(recipe, 0.0) + new - float(text(r, 120, 10))
        r = field(r, 120, 10, ("%.15g" % new)[:10])
    want_lines.append(r)
if not raise_by:
    fail.append("the demonstration catalogue has no line of Beurre doux")
got_lines = backed_up(b"2")
if [text(r, 0, 60) + text(r, 60, 50) + text(r, 110, 10) for r in got_lines] != \
   [text(r, 0, 60) + text(r, 60, 50) + text(r, 110, 10) for r in want_lines]:
    fail.append("recipe lines differ")
else:
    for got, want in zip(got_lines, want_lines):
        if abs(float(text(got, 120, 10)) - float(text(want, 120, 10))) > 1e-9:
            fail.append(f"line cost {text(got, 0, 60)}/{text(got, 60, 50)}: {text(got, 120, 10)}")
got_menus = backed_up(b"3")
old_menus = records("Menus.qz3", None)
if len(got_menus) != len(old_menus):
    fail.append("menu lines differ in number")
for got, old in zip(got_menus, old_menus):
    if text(got, 0, 60) != text(old, 0, 60) or text(got, 60, 60) != text(old, 60, 60):
        fail.append("menu lines differ")
        break
    expected = float(text(old, 120, 8)) + raise_by.get(text(old, 60, 60), 0.0)
    if abs(float(text(got, 120, 8)) - expected) > 1e-4:
        fail.append(f"menu {text(got, 0, 60)}/{text(got, 60, 60)}: {text(got, 120, 8)}, expected {expected}")
if fail:
    print("\n".join(fail))
    sys.exit(1)
print("the price list's price, its line and menu costs are in the exit backup; nothing else changed")
PY
