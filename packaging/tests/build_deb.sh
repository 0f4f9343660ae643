# Builds the Debian package of the build folder $1 into the folder $2 with
# CPack ($RGM_CPACK, or cpack on the PATH; the machine's system is not
# touched) and sets `deb` to its path. Source it.
rgm_build_deb() {
  local build=$1 out=$2
  "${RGM_CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"; return 1; }
  deb=$(ls "$out"/ragouminette_*.deb)
  [ -f "$deb" ] || { echo "no package in $out"; return 1; }
}
