#!/usr/bin/env bash
# Installs Ragouminette into a fresh folder and uses it as a cook would, under
# a virtual X server, by typing and clicking: creates two ingredients, a
# recipe of two lines and a menu of that recipe, and quits with "Fermer et
# Sortir". Checks the records in the automatic backup, starts the program
# again and checks that the record files rebuilt from it hold them too.
#   ragouminette_create.sh <build folder> <form places tool>
set -euo pipefail
build=$1
places=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/Ragouminette"
cmake --install "$build" --prefix "$prefix" >/dev/null

# The centres of the controls in the window, as the form builder places them.
"$places" Command1 Command2 Command3 Command4 Command7 Command9 Command10 Command14 \
  Text1 Text4 Text5 Text6 Combo1 Combo2 >"$work/places"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
prefix=$1
source "$2"
places=$3
rgm_wait_display
at() { awk -v n="$1" '$1 == n {print $2, $3}' "$places"; }
"$prefix/Ragouminette" &
pid=$!
fail() { echo "$1"; kill "$pid" 2>/dev/null || true; exit 1; }
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
main=""
main_shown() {
  main=$(visible | head -1)
  [ -n "$main" ] && xdotool getwindowgeometry "$main" | grep -q 877x504
}
start() {
  if [ "${1:-}" = welcome ]; then
    local welcome
    welcome=$(rgm_wait_window --pid "$pid") || fail "no window"
    # "Commencer" of the welcome window.
    xdotool mousemove --window "$welcome" 628 380 click 1
  fi
  rgm_poll main_shown || fail "the main window did not show"
  # The data check rebuilds the record files; the reload follows.
  rgm_wait_reload "$main" "$prefix/RecettesQZ" || fail "the record files were not rebuilt and loaded"
}
click() { xdotool mousemove --window "$main" $(at "$1") click "${2:-1}"; sleep 0.3; }
double_click() { xdotool mousemove --window "$main" $(at "$1") click --repeat 2 --delay 80 1; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.3; }
# Opens the selection list, finds the entry by its first letters, takes it.
choose() { click "$1"; sleep 0.5; type_text "$2"; key Return; sleep 0.5; }

start welcome
# Two ingredients: the price of the first typed with a comma, confirmed by
# Enter; the second confirmed by the button.
click Command1
click Command7
click Text4; type_text "Zz zeste e2e"
click Text5; type_text "20,5"; key Return
click Text4; type_text "Zy yuzu e2e"
click Text5; type_text "30"
click Command14
# A recipe of two lines.
click Command2
click Command7
double_click Text1; type_text "Zz sauce e2e"
click Command9
choose Combo1 "zz z"
click Text6; type_text "200"; key Return
choose Combo1 "zy y"
click Text6; type_text "50"; key Return
click Command10
# A menu of that recipe.
click Command3
click Command7
double_click Text1; type_text "Zz menu e2e"
click Command9
choose Combo2 "zz s"
click Command10
sleep 1
click Command4
rgm_wait_end "$pid" || fail "the program did not end"
wait "$pid"

# Second start: the catalogue is rebuilt from the automatic backup.
"$prefix/Ragouminette" &
pid=$!
start
mkdir -p "$prefix/../rebuilt"
cp "$prefix/RecettesQZ/Ingredients.qz1" "$prefix/RecettesQZ/Recettes.qz2" \
  "$prefix/RecettesQZ/Menus.qz3" "$prefix/../rebuilt/"
click Command4
rgm_wait_end "$pid" || fail "the program did not end the second time"
wait "$pid"
INNER
chmod +x "$work/session.sh"

check() {
  python3 - "$@" <<'PY'
import sys
path, kind = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
def field(text, width):
    return text.encode("cp1252").ljust(width, b" ")[:width]
expected = [
    ("1", field("Zz zeste e2e", 50) + field("20.5", 10) + b" " * 150),
    ("1", field("Zy yuzu e2e", 50) + field("30", 10) + b" " * 150),
    ("2", field("Zz sauce e2e", 60) + field("Zz zeste e2e", 50) + field("200", 10)
          + field("04.10", 10) + b" " * 80),
    ("2", field("Zz sauce e2e", 60) + field("Zy yuzu e2e", 50) + field("50", 10)
          + field("01.50", 10) + b" " * 80),
    ("3", field("Zz menu e2e", 60) + field("Zz sauce e2e", 60) + field("5.6", 8)
          + field("1", 2) + b" " * 80),
]
if kind == "backup":
    records = [data[i:i + 211] for i in range(0, len(data), 211)]
    found = [(chr(r[210]), r[:210]) for r in records[1:]]
    missing = [e for e in expected if e not in found]
else:
    records = {data[i:i + 210] for i in range(210, len(data), 210)}
    missing = [e for e in expected if e[0] == kind and e[1] not in records]
if missing:
    print("missing in", path, ":", missing)
    sys.exit(1)
PY
}

"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$prefix" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh" "$work/places"
data="$prefix/RecettesQZ"
check "$data/Dernière Sauvegarde.qz5" backup
check "$work/rebuilt/Ingredients.qz1" 1
check "$work/rebuilt/Recettes.qz2" 2
check "$work/rebuilt/Menus.qz3" 3
for f in Ingredients.qz1 Recettes.qz2 Menus.qz3; do
  [ ! -e "$data/$f" ] || { echo "$f was left in the data folder"; exit 1; }
done
echo "two ingredients, a recipe of two lines and a menu created by typing and clicking, kept across a restart"
