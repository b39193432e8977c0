# The Windows Qt for scripts/windows: Debian's own qt6-base source, of the
# version of this machine's Qt tools, cross-built with MinGW-w64 and kept in
# $QT_CACHE. Sourced after scripts/common.sh (ROOT) by scripts/windows,
# which sets QT_HOST_CMAKE_DIR, and by scripts/release, which only asks
# where the Qt is.

QT_CACHE=${ORVALEN_WINDOWS_QT_CACHE:-$HOME/.cache/orvalen/windows-qt}
TOOLCHAIN=$ROOT/cmake/toolchains/x86_64-w64-mingw32.cmake

# Only what Orvalen uses: Core, Gui, Widgets and Test, the Windows platform
# plugin, the Windows styles and the JPEG reader (the About logo). Qt's
# bundled zlib, libpng, libjpeg, PCRE2, FreeType and HarfBuzz go into it:
# MinGW has none of its own.
WINDOWS_QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  # Each source file of a module is compiled with others in batches: about
  # half the time of a build of single files on two cores.
  -DQT_UNITY_BUILD=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  # Direct2D stays: Qt 6.8.2's DirectWrite font database does not build
  # without it (QCustomFontFileLoader).
  -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  # Debian's tarball leaves out two of Qt's third-party folders for their
  # licences: the tablet header (wintab) and the MIME database.
  -DFEATURE_tabletevent=OFF -DFEATURE_mimetype_database=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)

# shellcheck source=scripts/apt-sources.sh
source "$ROOT/scripts/apt-sources.sh"

# apt-get with a list of source archives of its own, made from this
# machine's binary ones, so the machine's apt setup is left as it is.
source_apt() {
  local apt=$QT_CACHE/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  # Each binary archive's entry becomes a source archive's entry.
  apt_source_entries | sed -n 's/^deb[[:space:]]/deb-src /p' >"$apt/sources.list"
  mkdir -p "$apt/sources.list.d"
  rm -f "$apt/sources.list.d/"*
  apt-get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root "$@"
}

# The compiler's identity and the recipe enter the cache's key: a new
# compiler, a changed option or any other change of this recipe (how Qt is
# fetched, built and stamped) makes a new Qt, so that no Qt built by an
# older recipe is taken for one of this.
windows_qt_key() {
  {
    printf '%s\n' "$1" "${WINDOWS_QT_OPTIONS[@]}" "$(dpkg-query -W -f='${Version}' qt6-translations-l10n)"
    cat "$TOOLCHAIN" "$ROOT/scripts/windows-qt.sh"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
  } | sha256sum | cut -c1-12
}

# windows_qt_prefix: where the cache keeps the Windows Qt that matches this
# machine's Qt tools and this recipe, built or not.
windows_qt_prefix() {
  local version
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  echo "$QT_CACHE/qt-${version//[^0-9A-Za-z.+~-]/_}-$(windows_qt_key "$version")"
}

# Prints the prefix of a Windows Qt matching this machine's Qt tools,
# building it first where the cache has none.
windows_qt() {
  local version prefix work
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  prefix=$(windows_qt_prefix)
  if [ -e "$prefix/.orvalen-complete" ]; then
    echo "$prefix"
    return
  fi
  work=$QT_CACHE/work
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  say "fetching Debian's qt6-base $version source" >&2
  source_apt update -qq >&2
  (cd "$work" && source_apt source -qq "qt6-base=$version" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; die_windows "could not fetch the qt6-base $version source"; }
  local src
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  # Two builds of the same source make the same files, byte for byte:
  # every time a tool stamps (the linker's in each DLL, rcc's of each
  # resource) is the source's own, its Debian changelog's newest entry, and
  # the work folder's path is left out of what the compiler writes.
  local SOURCE_DATE_EPOCH
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp) ||
    die_windows "the qt6-base source has no dated changelog entry"
  export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
  local prefix_map=-ffile-prefix-map=$work/=
  # Qt's own toolchain file (lib/cmake/Qt6/qt.toolchain.cmake) loads the
  # one Qt was configured with by its path: a copy kept with this Qt, not
  # the checkout's, whichever folder that is in.
  local toolchain=$prefix/share/orvalen/${TOOLCHAIN##*/}
  mkdir -p "${toolchain%/*}"
  cp "$TOOLCHAIN" "$toolchain"
  say "configuring Qt for Windows (log: $work/configure.log)" >&2
  local started=$SECONDS
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_C_FLAGS="$prefix_map" -DCMAKE_CXX_FLAGS="$prefix_map" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$QT_HOST_CMAKE_DIR" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${WINDOWS_QT_OPTIONS[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; die_windows "configuring Qt failed"; }
  say "building Qt for Windows: under an hour on two cores (log: $work/build.log)" >&2
  cmake --build "$work/build" >"$work/build.log" 2>&1 ||
    { grep -E -B2 -A12 'error|FAILED' "$work/build.log" | head -n 80 >&2; die_windows "building Qt failed"; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -n 40 "$work/install.log" >&2; die_windows "installing Qt failed"; }
  # Qt's own texts in other languages come from another source package,
  # qttranslations, as data the same on every system: Debian's, of this
  # Qt's version, go where a Qt keeps them.
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_*.qm "$prefix/translations/"
  touch "$prefix/.orvalen-complete"
  say "Qt for Windows built in $(((SECONDS - started) / 60)) min" >&2
  # Older builds of other versions or options go; the source and build
  # folders too, which are large.
  find "$QT_CACHE" -mindepth 1 -maxdepth 1 -name 'qt-*' ! -path "$prefix" -exec rm -rf {} +
  rm -rf "$work"
  echo "$prefix"
}

die_windows() { say "$*" >&2; exit 1; }
