#!/usr/bin/env bash
# Builds the Debian package, unpacks it with dpkg-deb into a temporary root
# (the machine's system is not touched) and starts it from there through its
# launcher under a virtual X server, as a user with a fresh home: the first
# start shows the welcome window over the demonstration catalogue, copied
# into $XDG_DATA_HOME/Ragouminette/RecettesQZ; "Fermer et Sortir" packs it
# there; a second start shows no welcome window; the main window reports the
# menu entry's StartupWMClass as its WM_CLASS and carries the program's icon
# (xprop), as does Updoria's; Updoria replaces nothing and
# starts Ragouminette; nothing is ever written in the unpacked system folders.
#   package_start.sh <build folder>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
source "$here/build_deb.sh"
rgm_build_deb "$build" "$work"

root="$work/root"
dpkg-deb -x "$deb" "$root"
system_state() { (cd "$root" && find . -printf '%p %s %m %T@\n' | sort); }
system_state >"$work/before"

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/donnees"
mkdir -p "$HOME"
user="$XDG_DATA_HOME/Ragouminette"
data="$user/RecettesQZ"

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
# session.sh <launcher> <data folder> <welcome expected: 1 or 0> <x_session.sh>
#   <StartupWMClass of the menu entry>
set -euo pipefail
launcher=$1 data=$2 welcome_expected=$3 wm_class=$5
source "$4"
rgm_wait_display
"$launcher" &
pid=$!
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
first=$(rgm_wait_window --pid "$pid") || { echo "no window"; kill "$pid"; exit 1; }
size=$(xdotool getwindowgeometry "$first" | awk '/Geometry/ {print $2}')
if [ "$welcome_expected" = 1 ]; then
  [ "$size" = "753x425" ] || { echo "expected the welcome window, got $size"; kill "$pid"; exit 1; }
  # "Commencer": its centre is at 628, 380 pixels.
  xdotool mousemove --window "$first" 628 380 click 1
fi
main=""
main_shown() {
  main=$(visible | head -1)
  [ -n "$main" ] && xdotool getwindowgeometry "$main" | grep -q 877x504
}
rgm_poll main_shown || { echo "the main window did not show"; kill "$pid"; exit 1; }
# The desktop ties the window to the menu entry (the class of WM_CLASS is the
# entry's StartupWMClass) and shows the program's icon.
class=$(xprop -id "$main" WM_CLASS)
icon=$(xprop -id "$main" _NET_WM_ICON)
grep -q ", \"$wm_class\"\$" <<<"$class" || {
  echo "WM_CLASS is not the entry's $wm_class: $class"; kill "$pid"; exit 1; }
grep -q 'Icon (48 x 48)' <<<"$icon" || {
  echo "the main window has no icon"; kill "$pid"; exit 1; }
rgm_wait_reload "$main" "$data" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
# "Fermer et Sortir".
xdotool mousemove --window "$main" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
wait "$pid"
INNER
chmod +x "$work/session.sh"
x_session="$here/../../scripts/x_session.sh"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/fr.ragouminette.Ragouminette.desktop")
[ -n "$wm_class" ] || { echo "the menu entry names no StartupWMClass"; exit 1; }
run() {
  "$here/../../scripts/xvfb_session.sh" "$work/session.sh" "$root/usr/bin/ragouminette" \
    "$data" "$1" "$x_session" "$wm_class"
}

run 1
demo="$root/usr/share/ragouminette/Dernière Sauvegarde.qz5"
cmp "$demo" "$data/Dernière Sauvegarde.qz5"
dated=("$data/Sauvegardes/"Sauvegarde\ Ragouminette\ du\ *.qz5)
[ ${#dated[@]} -eq 1 ] && [ -f "${dated[0]}" ] || { echo "expected one dated copy"; exit 1; }
for f in Ingredients.qz1 Recettes.qz2 Menus.qz3 Installation.qz7; do
  [ ! -e "$data/$f" ] && [ ! -e "$user/$f" ] || { echo "$f was left behind"; exit 1; }
done
[ -d "$user/Vds" ] || { echo "no folder Vds in $user"; exit 1; }
# Nothing is downloaded on a system install.
[ ! -e "$user/pourMAJ" ] || { echo "a folder pourMAJ in $user"; exit 1; }

run 0
cmp "$demo" "$data/Dernière Sauvegarde.qz5"

# Updoria replaces nothing in a system install: it says so and starts
# Ragouminette.
cat >"$work/updoria.sh" <<'INNER'
#!/usr/bin/env bash
# updoria.sh <program folder> <data folder> <x_session.sh>
set -euo pipefail
programs=$1 data=$2
source "$3"
rgm_wait_display
"$programs/Updoria" &
updoria=$!
box=$(rgm_wait_window --name "Jour de Ragouminette") || {
  echo "Updoria said nothing"; kill "$updoria"; exit 1; }
icon=$(xprop -id "$box" _NET_WM_ICON)
class=$(xprop -id "$box" WM_CLASS)
grep -q 'Icon (48 x 48)' <<<"$icon" || { echo "Updoria's window has no icon"; kill "$updoria"; exit 1; }
grep -q ', "Updoria"$' <<<"$class" || { echo "Updoria's WM_CLASS: $class"; kill "$updoria"; exit 1; }
xdotool windowfocus "$box"
xdotool key Return
rgm_wait_end "$updoria" || { echo "Updoria did not end"; kill "$updoria"; exit 1; }
started() { pgrep -f "^$programs/Ragouminette" >/dev/null; }
rgm_poll started || { echo "Updoria did not start Ragouminette"; exit 1; }
pid=$(pgrep -f "^$programs/Ragouminette")
main=$(rgm_wait_window --pid "$pid") || { echo "no main window"; kill "$pid"; exit 1; }
rgm_wait_reload "$main" "$data" || {
  echo "the record files were not rebuilt and loaded"; kill "$pid"; exit 1; }
xdotool mousemove --window "$main" 84 448 click 1
rgm_wait_end "$pid" || { echo "the program did not end"; kill "$pid"; exit 1; }
INNER
chmod +x "$work/updoria.sh"
"$here/../../scripts/xvfb_session.sh" "$work/updoria.sh" "$root/usr/lib/ragouminette" "$data" \
  "$x_session"
[ ! -e "$user/pourMAJ" ] || { echo "Updoria made a download folder"; exit 1; }

system_state >"$work/after"
diff "$work/before" "$work/after" || { echo "the program wrote in the system folders"; exit 1; }
[ -z "$(find "$HOME" -mindepth 1 -maxdepth 1 ! -name donnees ! -name .cache ! -name .config)" ] || {
  echo "unexpected files in the home folder:"; ls -la "$HOME"; exit 1; }
echo "the unpacked package keeps the catalogue in $XDG_DATA_HOME/Ragouminette and writes nothing in its own folders"
