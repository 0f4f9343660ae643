#!/usr/bin/env bash
# A selling price typed in the Menus rubric of the demonstration catalogue,
# under a virtual X server: "Menus" shows the first menu; its price is typed
# in Text7 and confirmed by Enter; the window is pictured as <output png>
# (the picture of the README); "Fermer et Sortir". A second start rebuilds
# the selling-price file from the automatic backup with the price; the menu
# report is saved from the print window with "Enregistrer en PDF sur mon
# Bureau", and poppler finds in it the price, the food-cost ratio and the
# margin, with every font embedded.
#   ragouminette_selling_price.sh <program> <backup file> <form places tool> <output png>
set -euo pipefail
program=$1
backup=$2
places=$3
output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/RecettesQZ" "$work/home/Desktop"
cp "$program" "$work/Ragouminette"
cp "$backup" "$work/RecettesQZ/Dernière Sauvegarde.qz5"
"$places" Command3 Command4 Text7 Image23 Label30 >"$work/places"
"$places" --print MyButton4 Command11 MyButton1 >"$work/print_places"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1
source "$2"
output=$3
rgm_wait_display
data="$work/RecettesQZ"
at() { awk -v n="$1" '$1 == n {print $2, $3}' "$2"; }
area() { awk -v n="$1" '$1 == n {print $4}' "$2"; }

start() {
  "$work/Ragouminette" &
  pid=$!
  window=$(rgm_wait_window --pid "$pid") || { echo "the window did not appear"; kill "$pid"; exit 1; }
  # The data check rebuilds the record files; the reload follows.
  rgm_wait_reload "$window" "$data" || {
    echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
}
# The gestures go to the window, which handles them in the order they were
# made; the waits are for the windows and files they produce.
click() { xdotool mousemove --window "$window" $(at "$1" "$work/places") click 1; }
quit() {
  click Command4
  rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
  wait "$pid"
}

start
click Command3
click Text7
xdotool key ctrl+a BackSpace
xdotool type --delay 50 "24,5"
# The figures of the price (Label30) change once the price is stored: the
# picture is taken after that.
figures=$(area Label30 "$work/places")
before=$(rgm_pixels "$window" "$figures")
xdotool key Return
rgm_wait_file "$data/PrixVente.qz4" || { echo "no selling-price file"; kill "$pid"; exit 1; }
rgm_poll rgm_pixels_differ "$window" "$figures" "$before" || {
  echo "the figures of the price were not shown"; kill "$pid"; exit 1; }
import -window "$window" "$output"
quit
cp "$data/Dernière Sauvegarde.qz5" "$work/packed.qz5"

start
cp "$data/PrixVente.qz4" "$work/rebuilt.qz4"
click Command3
click Image23
print=$(rgm_wait_window --name "Ragouminette - Impression") || { echo "no print window"; kill "$pid"; exit 1; }
xdotool mousemove --window "$print" $(at MyButton4 "$work/print_places") click 1
xdotool mousemove --window "$print" $(at Command11 "$work/print_places") click 1
rgm_poll sh -c "ls '$work/home/Desktop/'*.pdf" >/dev/null 2>&1 || { echo "no PDF on the desktop"; kill "$pid"; exit 1; }
xdotool mousemove --window "$print" $(at MyButton1 "$work/print_places") click 1
rgm_wait_gone "$print" || { echo "the print window stayed"; kill "$pid"; exit 1; }
quit
INNER
chmod +x "$work/session.sh"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh" "$output"

pdf=$(ls "$work/home/Desktop/"*.pdf | head -1)
pdftotext -layout "$pdf" "$work/report.txt"
pdffonts "$pdf" >"$work/fonts.txt"
python3 - "$work" <<'PY'
import re, sys
work = sys.argv[1]
fail = []

def price_records(data, source=None):
    if source is None:  # a record file
        count = int(data[:60].split(b"v2")[0].strip() or 0)
        return [data[n * 210:(n + 1) * 210] for n in range(1, count + 1)]
    return [data[i:i + 210] for i in range(211, len(data) - 210, 211) if data[i + 210:i + 211] == source]

for name, recs in (("the automatic backup", price_records(open(f"{work}/packed.qz5", "rb").read(), b"4")),
                   ("the rebuilt file", price_records(open(f"{work}/rebuilt.qz4", "rb").read()))):
    prices = [(r[0:60].decode("cp1252").strip(), r[60:70].decode("cp1252").strip(),
               r[70:75].decode("cp1252").strip()) for r in recs]
    if len(prices) != 1 or prices[0][1:] != ("24.5", "10"):
        fail.append(f"{name} holds {prices!r}")
text = " ".join(open(f"{work}/report.txt", encoding="utf-8").read().split())
for wanted in ("Prix de Vente TTC 24.50 (TVA 10 %)", "Coût Matière", "Marge par Part"):
    if wanted not in text:
        fail.append(f"the PDF lacks {wanted!r}:\n{text}")
fonts = open(f"{work}/fonts.txt", encoding="utf-8").read().splitlines()[2:]
if not fonts:
    fail.append("the PDF names no font")
for line in fonts:
    m = re.search(r"\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$", line)
    if not m or m.group(1) != "yes":
        fail.append(f"a font is not embedded: {line}")
if fail:
    print("\n".join(fail))
    sys.exit(1)
print("the selling price survives a restart and the menu report as PDF shows it, fonts embedded")
PY
