# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${ORVALEN_BUILD_DIR:-$ROOT/build}

# What building and running the program needs from Debian (scripts/run).
RUN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-qpa-plugins
  # Window-manager hints written on Qt's X11 connection.
  libxcb1-dev
  # Qt's Wayland platform plugin, for Wayland sessions.
  qt6-wayland
  fonts-liberation
  # Sans-serif for what asks for "MS Sans Serif" (the gauge's percentage, the
  # About window's font) and for Qt's message boxes; fontconfig would
  # otherwise pull whichever of several fonts apt picks.
  fonts-dejavu-core
  # Qt's own texts (standard buttons and such) in the user's language.
  qt6-translations-l10n
)

# What the tests, the sanitizer and fuzzing builds, the benchmarks, the
# package and the screenshots need on top (scripts/test, scripts/screenshots).
TEST_PACKAGES=(
  libbenchmark-dev
  clang libclang-rt-dev llvm
  # The names' style, checked over the build (scripts/check-names).
  clang-tidy
  xvfb xauth xdotool x11-utils
  icewm wmctrl xclip imagemagick
  # The screen reader a blind user runs, and the buses it listens on.
  orca at-spi2-core dbus-daemon dbus-bin
  # Asking the program's texts from outside, as screen readers do.
  python3-gi gir1.2-atspi-2.0
  # A headless Wayland compositor and its clients for keys, clipboard, screens.
  sway wtype wl-clipboard grim jq
  # GNOME's compositor, headless, with the X server it starts for X clients.
  mutter xwayland
  desktop-file-utils appstream
  man-db groff-base mandoc bash-completion
  # Signing a release folder with throwaway keys (scripts/release-sign):
  # OpenPGP and debsign, Authenticode and the certificates, and the Windows
  # programs and installer signed, made by the MinGW compiler, NSIS and zip.
  gnupg devscripts osslsigncode openssl g++-mingw-w64-x86-64-posix nsis zip
)

# What scripts/windows needs on Debian 13 to make the Windows build,
# package it and test it under Wine: the MinGW-w64 compilers, this Qt's own
# tools for the Qt it builds (and its translations, which the Windows build
# ships), NSIS for the installer, and Wine with a private X server.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils
  qt6-base-dev qt6-translations-l10n
  nsis zip
  wine wine64 xvfb xauth x11-xkb-utils xdotool xclip imagemagick fonts-liberation fonts-dejavu-core
)

say() { printf '==> %s\n' "$*"; }

# The release's own time, for whatever a build stamps (SOURCE_DATE_EPOCH):
# the date of packaging/changelog's newest entry. A build of the same source
# then stamps the same time, whenever and wherever it runs, from a checkout
# or from the source tarball alike.
changelog_epoch() {
  local stamp
  stamp=$(sed -n 's/^ -- .*>  //p' "$ROOT/packaging/changelog" | head -n 1)
  [ -n "$stamp" ] || { echo "packaging/changelog has no dated entry" >&2; return 1; }
  date -u -d "$stamp" +%s
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PACKAGE...: installs those not installed yet, if any.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "all needed packages already installed"
    return
  fi
  say "installing: ${missing[*]}"
  # An install cut short before (a CI run that ended while this ran) is
  # finished first, or apt refuses to go on.
  as_root dpkg --configure -a
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [extra cmake arguments...]: CMake's findings (what it found
# and what it leaves out for want of it) are kept in DIR/configure.log, and
# its warnings shown.
configure() {
  local dir=$1; shift
  say "configuring $dir"
  mkdir -p "$dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; say "configuring $dir failed"; return 1; }
  grep -E -A3 '^CMake (Warning|Deprecation Warning)' "$dir/configure.log" || true
  grep -E 'not found|NOT found' "$dir/configure.log" | sed 's/^-- /    /' || true
}

# build DIR [extra cmake arguments...]: configures and builds every target.
build() {
  local dir=$1
  configure "$@"
  say "building $dir"
  cmake --build "$dir" -j "$(nproc)"
}
