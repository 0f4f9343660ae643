#!/usr/bin/env bash
# Builds the Debian package and checks it: the files it carries, lintian
# (no error), desktop-file-validate on the menu entry, appstreamcli on the
# metainfo, dependencies computed from the binaries.
#   package_checks.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/build_deb.sh"
rgm_build_deb "$build" "$work"

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=fr.ragouminette.Ragouminette
for f in usr/lib/ragouminette/Ragouminette usr/lib/ragouminette/Updoria \
  usr/lib/ragouminette/installation-systeme "usr/share/ragouminette/Dernière Sauvegarde.qz5" \
  usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
  usr/share/icons/hicolor/256x256/apps/$id.png usr/share/doc/ragouminette/copyright \
  usr/share/man/man1/ragouminette.1.gz usr/share/man/fr/man1/ragouminette.1.gz; do
  [ -f "$root/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
[ "$(readlink "$root/usr/bin/ragouminette")" = ../lib/ragouminette/Ragouminette ] || {
  echo "the launcher is not a link to the program"; exit 1; }
[ -x "$root/usr/bin/ragouminette" ] || { echo "the launcher does not reach the program"; exit 1; }
# A plain installation's files stay out of the package.
[ ! -e "$root/usr/Ragouminette" ] && [ ! -e "$root/usr/Installation.qz7" ] || {
  echo "the package carries the layout of a plain installation"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsodium23 libc6 fonts-liberation; do
  grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
file "$root/usr/lib/ragouminette/Ragouminette" | grep -q ', stripped' || {
  echo "the program is not stripped"; exit 1; }

# The manual pages: English in man1, French in fr/man1.
zcat "$root/usr/share/man/man1/ragouminette.1.gz" | grep -q '^\.SH NAME' || {
  echo "the manual page of man1 is not the English one"; exit 1; }
zcat "$root/usr/share/man/fr/man1/ragouminette.1.gz" | grep -q '^\.SH NOM' || {
  echo "the manual page of fr/man1 is not the French one"; exit 1; }

# One licence everywhere: GPL-3.0-or-later in the metainfo, GPL-3+ (its
# Debian name) in the copyright file, the GPL version 3 text at the root of
# the sources.
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root/usr/share/metainfo/$id.metainfo.xml" || { echo "the metainfo licence differs"; exit 1; }
copyright="$root/usr/share/doc/ragouminette/copyright"
[ "$(sed -n 's/^License: //p' "$copyright" | sort -u)" = "GPL-3+" ] || {
  echo "the copyright file names another licence"; exit 1; }
sources=$(cd "$(dirname "$0")/../.." && pwd)
head -2 "$sources/LICENSE" | grep -q 'Version 3, 29 June 2007' || {
  echo "LICENSE is not the GPL version 3"; exit 1; }

desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qx 'Exec=ragouminette' "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian.log" || {
  echo "lintian reports errors"; exit 1; }
! grep -q '^E:' "$work/lintian.log"
echo "package built and checked: $(basename "$deb")"
