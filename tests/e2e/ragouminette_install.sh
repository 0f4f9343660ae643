#!/usr/bin/env bash
# Installs Ragouminette into a fresh folder with `cmake --install`, starts it
# under a virtual X server: the first start shows the welcome window, whose
# "Commencer" reveals the main window with the demonstration catalogue;
# "Fermer et Sortir" packs it. A second installation keeps the catalogue and
# asks for the welcome window again.
#   ragouminette_install.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/Ragouminette"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/Installation.qz7" ] || { echo "no first-start marker"; exit 1; }
cp "$prefix/RecettesQZ/Dernière Sauvegarde.qz5" "$work/demo.qz5"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
prefix=$1
source "$2"
rgm_wait_display
"$prefix/Ragouminette" &
pid=$!
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
welcome=$(rgm_wait_window --pid "$pid") || { echo "no window"; kill "$pid"; exit 1; }
size=$(xdotool getwindowgeometry "$welcome" | awk '/Geometry/ {print $2}')
[ "$size" = "753x425" ] || { echo "expected the welcome window first, got $size"; kill "$pid"; exit 1; }
[ "$(visible | wc -l)" -eq 1 ] || { echo "the main window shows beside the welcome window"; kill "$pid"; exit 1; }
# "Commencer": 7920, 5400 (3000 x 615 twips): its centre is at 628, 380 pixels.
xdotool mousemove --window "$welcome" 628 380 click 1
main=""
main_shown() {
  main=$(visible | head -1)
  [ -n "$main" ] && xdotool getwindowgeometry "$main" | grep -q 877x504
}
rgm_poll main_shown || { echo "the main window did not show"; kill "$pid"; exit 1; }
# Centred on the 1024 x 768 screen: 877 x 504 pixels at 73, 132.
read -r x y < <(xdotool getwindowgeometry "$main" | awk -F'[ ,]+' '/Position/ {print $3, $4}')
(( x >= 71 && x <= 75 && y >= 130 && y <= 134 )) || {
  echo "the main window is not centred: $x,$y"; kill "$pid"; exit 1; }
# The data check unpacks the demonstration catalogue; the reload follows.
rgm_wait_reload "$main" "$prefix/RecettesQZ" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
xdotool mousemove --window "$main" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
wait "$pid"
INNER
chmod +x "$work/session.sh"
"$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb_session.sh" "$work/session.sh" "$prefix" \
  "$(cd "$(dirname "$0")/../../scripts" && pwd)/x_session.sh"

data="$prefix/RecettesQZ"
[ ! -e "$prefix/Installation.qz7" ] || { echo "the first start left its marker"; exit 1; }
cmp "$work/demo.qz5" "$data/Dernière Sauvegarde.qz5"
for f in Ingredients.qz1 Recettes.qz2 Menus.qz3; do
  [ ! -e "$data/$f" ] || { echo "$f was left in the data folder"; exit 1; }
done

# Installing again keeps the user's catalogue and asks for the welcome window.
printf 'catalogue du cuisinier' >"$data/Dernière Sauvegarde.qz5"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$data/Dernière Sauvegarde.qz5")" = "catalogue du cuisinier" ] || {
  echo "the installation replaced the catalogue"; exit 1; }
[ -f "$prefix/Installation.qz7" ] || { echo "a reinstallation did not ask for the welcome window"; exit 1; }
echo "first start shows the welcome window, the demonstration catalogue is packed at exit and kept by a new installation, which shows the welcome window again"
