#!/usr/bin/env bash
# Starts Ragouminette as a user would from an automatic backup cut short (its
# last record is missing bytes), under a virtual X server; answers the
# warning about the damaged backup; clicks "Fermer et Sortir"; checks that
# "Sauvegardes" holds a byte-identical copy of the damaged backup under the
# name "Sauvegarde Endommagée du ...", and that the new automatic backup is
# whole and holds every record the damaged one could give.
#   ragouminette_damaged_backup.sh <program> <backup file>
set -euo pipefail
program=$1
backup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/RecettesQZ"
cp "$program" "$work/Ragouminette"
size=$(stat -c %s "$backup")
head -c $((size - 100)) "$backup" >"$work/damaged.qz5"
cp "$work/damaged.qz5" "$work/RecettesQZ/Dernière Sauvegarde.qz5"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1
source "$2"
rgm_wait_display
"$work/Ragouminette" &
pid=$!
window=$(rgm_wait_window --pid "$pid") || { echo "the window did not appear"; kill "$pid"; exit 1; }
box=$(rgm_wait_window --name "Sauvegarde Endommag") || {
  echo "no message about the damaged backup"; kill "$pid"; exit 1; }
xdotool windowfocus "$box"
xdotool key Return
rgm_wait_reload "$window" "$work/RecettesQZ" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
# "Fermer et Sortir": Command4, its centre at 84, 448 pixels.
xdotool mousemove --window "$window" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
wait "$pid"
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$work" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh"

data="$work/RecettesQZ"
copies=("$data/Sauvegardes/"Sauvegarde\ Endommagée\ du\ *.qz5)
[ ${#copies[@]} -eq 1 ] && [ -f "${copies[0]}" ] || {
  echo "expected one copy of the damaged backup"; ls -la "$data/Sauvegardes"; exit 1; }
cmp "$work/damaged.qz5" "${copies[0]}"
# The new automatic backup: whole records, the damaged one less its cut record.
automatic="$data/Dernière Sauvegarde.qz5"
new_size=$(stat -c %s "$automatic")
[ $((new_size % 211)) -eq 0 ] || { echo "the new automatic backup is not whole records"; exit 1; }
[ "$new_size" -eq $(((size / 211 - 1) * 211)) ] || {
  echo "the new automatic backup holds $new_size bytes, expected $(((size / 211 - 1) * 211))"; exit 1; }
cmp -n $(((size / 211 - 1) * 211 - 211)) <(tail -c +212 "$work/damaged.qz5") <(tail -c +212 "$automatic")
echo "damaged backup kept byte for byte, the readable records restored and packed"
