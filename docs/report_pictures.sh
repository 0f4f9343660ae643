#!/usr/bin/env bash
# Pictures of the reports as LibreOffice Writer lays them out: runs the
# report readers test (which saves every report kind through the print window
# and has Writer convert them to PDF), keeps its PDF pages and draws the top
# of each as a PNG.
#   docs/report_pictures.sh <build folder> <output folder>
set -euo pipefail
build=$1
out=$2
keep=$(mktemp -d)
trap 'rm -rf "$keep"' EXIT
RGM_KEEP_REPORTS="$keep" QT_QPA_PLATFORM=offscreen "$build/windows/print/report_readers_tests" >/dev/null
# The top of the page, at 96 dots per inch: A4 portrait is 794 pixels wide,
# landscape 1123.
draw() {
  local pdf=$1 png=$2 width=$3
  pdftoppm -r 96 -png -singlefile -x 0 -y 0 -W "$width" -H 300 "$keep/$pdf" "$out/${png%.png}"
}
draw "Liste de Tous les Ingrédients.pdf" rapport-ingredients.png 794
draw "Tarte aux Pommes.pdf" rapport-recette.png 794
draw "Menu Bistrot.pdf" rapport-menu.png 794
draw "Menu Bistrot en Paysage.pdf" rapport-menu-paysage.png 1123
echo "pictures in $out: rapport-ingredients.png rapport-recette.png rapport-menu.png rapport-menu-paysage.png"
