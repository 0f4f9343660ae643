#!/usr/bin/env bash
# The memory the real program holds for its catalogue. The program is started
# under a virtual X server on the automatic backup of an empty catalogue, then
# on that of the large generated one (10 000 ingredients, 100 000 recipe lines,
# 20 000 menu lines); once the start has rebuilt and loaded the record files,
# the three rubric buttons are clicked in turn and the resident memory (VmRSS
# of /proc/<pid>/status) is read. Prints both, the difference, and its ratio
# to the size of the three record files (the aim: at most 3).
#   bench/memory.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
places=$("$build/tests/e2e/form_places" Command1 Command2 Command3)

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
work=$1 program=$2 places=$3
source "$4"
rgm_wait_display
measure() {
  local prefix=$1
  "$prefix/Ragouminette" &
  local pid=$!
  local window
  window=$(rgm_wait_window --pid "$pid") || { echo "no window"; kill "$pid"; exit 1; }
  rgm_wait_reload "$window" "$prefix/RecettesQZ" || { echo "no reload"; kill "$pid"; exit 1; }
  # Each rubric loads its file and builds its list.
  while read -r name x y; do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 2
  done <<<"$places"
  awk '/^VmRSS/ {print $2}' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
for size in empty large; do
  measure "$work/$size" >"$work/$size.rss"
done
INNER
chmod +x "$work/session.sh"

for size in empty large; do
  mkdir -p "$work/$size/RecettesQZ"
  cp "$build/apps/ragouminette/Ragouminette" "$work/$size/Ragouminette"
  arg=$([ "$size" = empty ] && echo empty || echo 1)
  "$build/bench/packed_catalogue" "$work/$size/RecettesQZ" "$arg" >"$work/$size.bytes"
done
"$here/../scripts/xvfb_session.sh" "$work/session.sh" "$work" "" "$places" \
  "$here/../scripts/x_session.sh"
empty=$(cat "$work/empty.rss") large=$(cat "$work/large.rss") bytes=$(cat "$work/large.bytes")
echo "resident memory, empty catalogue: ${empty} kB"
echo "resident memory, large catalogue: ${large} kB"
echo "record files of the large catalogue: $((bytes / 1024)) kB"
awk -v e="$empty" -v l="$large" -v b="$bytes" \
  'BEGIN { printf "catalogue in memory / record files: %.2fx (aim: at most 3)\n", (l - e) * 1024 / b }'
