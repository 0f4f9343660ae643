# Debian packages the project needs to build, test and run.
# Sourced by ./test and ./run; installs only what is missing.
RGM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix googletest wine wine64
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-translations-l10n
  libsodium-dev minisign
  python3 tinyproxy
  xvfb xauth xdotool imagemagick x11-utils
  fonts-dejavu-core fonts-liberation
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  cups cups-daemon cups-client cups-filters
  dpkg-dev file lintian desktop-file-utils appstream
)

rgm_install_deps() {
  local missing=()
  local p
  for p in "${RGM_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
