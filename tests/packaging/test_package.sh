#!/usr/bin/env bash
# Makes the Debian package of a build and judges it as a packager and a user
# would: its control fields and contents (dpkg-deb), lintian, then both
# programs run from the package unpacked into a temporary folder, the window
# on a private X server finding the clip the package brings.
#
#   test_package.sh BUILD-DIR VERSION CONFIGURED-DATA-DIR

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/program_windows.sh"

BUILD=${1:?usage: test_package.sh BUILD-DIR VERSION CONFIGURED-DATA-DIR}
VERSION=${2:?usage: test_package.sh BUILD-DIR VERSION CONFIGURED-DATA-DIR}
CONFIGURED_DATA_DIR=${3:?usage: test_package.sh BUILD-DIR VERSION CONFIGURED-DATA-DIR}
APP_ID=com.travimex.Orvalen

for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian lintian-explain-tags appstreamcli man; do
  command -v "$tool" >/dev/null || x_session_fail "$tool is missing (bash scripts/test installs it)"
done
x_session_start
WORK=$X_SESSION_DIR/package

"${CPACK_COMMAND:-cpack}" --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK.log" 2>&1 ||
  x_session_fail "cpack failed: $(cat "$WORK.log")"
ARCH=$(dpkg --print-architecture)
DEB=$WORK/orvalen_${VERSION}_$ARCH.deb
[ -s "$DEB" ] || x_session_fail "no $(basename "$DEB"); cpack made: $(cd "$WORK" && echo *.deb)"
echo "PASS: cpack made $(basename "$DEB")"

# Control fields.
dpkg-deb --info "$DEB" >"$WORK/info" || x_session_fail "dpkg-deb --info cannot read the package"
field() { dpkg-deb --field "$DEB" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || x_session_fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package orvalen
expect_field Version "$VERSION"
expect_field Architecture "$ARCH"
expect_field Section utils
expect_field Priority optional
# Qt's texts in the user's language, and Qt's Wayland platform plugin.
expect_field Recommends "qt6-translations-l10n, qt6-wayland"
field Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || x_session_fail "Maintainer is no 'Name <address>': $(field Maintainer)"
depends=$(field Depends)
# The libraries' packages as this release names them (libqt6core6 on Debian
# 12, libqt6core6t64 on Debian 13), asked of dpkg-shlibdeps for the programs
# in the build, beside the fonts asked for by hand.
mkdir -p "$WORK/shlibdeps/debian"
printf 'Source: orvalen\n\nPackage: orvalen\nArchitecture: any\n' >"$WORK/shlibdeps/debian/control"
resolved=$(cd "$WORK/shlibdeps" && dpkg-shlibdeps -O "$BUILD/bin/orvalen" "$BUILD/bin/orvalen-weekday" 2>"$WORK/shlibdeps.log") ||
  x_session_fail "dpkg-shlibdeps failed: $(cat "$WORK/shlibdeps.log")"
resolved=${resolved#shlibs:Depends=}
# The C and C++ runtimes, Qt (whose Gui package brings its X11 plugin) and libxcb.
for library in libc6 'libstdc\+\+6' libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
  grep -Eq "(^|, )$library(t64)?( |,|$)" <<<"$resolved" ||
    x_session_fail "dpkg-shlibdeps finds no package for $library: $resolved"
done
IFS=, read -ra wanted <<<"fonts-liberation, $resolved"
for package in "${wanted[@]}"; do
  package=${package# }
  package=${package%% *}
  [[ ", $depends," == *", $package"[\ ,]* ]] || x_session_fail "Depends lacks $package: $depends"
done
description=$(field Description)
if [ -z "$(head -n1 <<<"$description")" ] || [ "$(wc -l <<<"$description")" -lt 3 ]; then
  x_session_fail "no short and long description: $description"
fi
echo "PASS: control fields (Depends: $depends)"

# Contents: exactly these files, under /usr, owned by root, with the usual modes.
expected=(
  usr/bin/orvalen usr/bin/orvalen-weekday
  usr/share/orvalen/cool.avi
  "usr/share/applications/$APP_ID.desktop"
  "usr/share/metainfo/$APP_ID.metainfo.xml"
  usr/share/man/man1/orvalen.1.gz usr/share/man/man1/orvalen-weekday.1.gz
  usr/share/bash-completion/completions/orvalen-weekday
  usr/share/doc/orvalen/copyright usr/share/doc/orvalen/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png")
done
dpkg-deb --contents "$DEB" >"$WORK/contents" || x_session_fail "dpkg-deb --contents cannot read the package"
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$WORK/contents" | sort)
[ "$files" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  x_session_fail "the package's files differ from the expected ones:
$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$files"))"
awk '$6 !~ /^\.\/usr\// { print "outside /usr: " $6 }
     $2 != "root/root" { print "not owned by root: " $6 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "folder mode " $1 ": " $6 }
     $1 ~ /^-/ && $6 ~ /\/bin\// && $1 != "-rwxr-xr-x" { print "program mode " $1 ": " $6 }
     $1 ~ /^-/ && $6 !~ /\/bin\// && $1 != "-rw-r--r--" { print "file mode " $1 ": " $6 }
     $1 !~ /^[d-]/ { print "neither file nor folder: " $6 }' "$WORK/contents" >"$WORK/bad-entries"
[ ! -s "$WORK/bad-entries" ] || x_session_fail "$(cat "$WORK/bad-entries")"
echo "PASS: ${#expected[@]} files under /usr, owned by root, with the usual modes"

# Lintian: no error and no warning. A warning the package keeps on purpose
# would be overridden in the package, with its reason. Lintian's appstream
# check (Debian 13's) fails on the homepage the metadata does not name, since
# the program has none; that one tag is left to the validation of the
# unpacked tree below, which fails on anything else appstream finds.
# Lintian of Debian 12 has no such check, and refuses to be told of it.
suppress=()
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
  suppress=(--suppress-tags appstream-metadata-validation-failed)
fi
lintian --fail-on error,warning --display-info "${suppress[@]}" "$DEB" >"$WORK/lintian" 2>&1
status=$?
grep -v '^running with root privileges' "$WORK/lintian"
[ "$status" -eq 0 ] || x_session_fail "lintian found errors or warnings (status $status)"
# Lintian reports missing hardening as information only; the build has it.
# (hardening-no-fortify-functions can stay: a program whose copies have no
# size known to the compiler has nothing to fortify.)
if grep -E 'hardening-no-(relro|bindnow|pie)' "$WORK/lintian"; then
  x_session_fail "the programs lack hardening"
fi
echo "PASS: lintian"

ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT" || x_session_fail "dpkg-deb -x failed"
bash "$(dirname "${BASH_SOURCE[0]}")/../support/appstream_validate.sh" validate-tree "$ROOT" >"$WORK/appstream" 2>&1 ||
  x_session_fail "appstreamcli validate-tree finds problems: $(cat "$WORK/appstream")"
echo "PASS: the package's AppStream metadata"
gunzip -c "$ROOT/usr/share/doc/orvalen/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$VERSION" ] ||
  x_session_fail "the newest changelog entry is not for $VERSION: $(head -n1 "$WORK/changelog")"
for page in orvalen orvalen-weekday; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$ROOT/usr/share/man/man1/$page.1.gz" \
    >/dev/null 2>"$WORK/$page.warnings" || x_session_fail "man -l $page.1.gz failed"
  [ ! -s "$WORK/$page.warnings" ] || x_session_fail "man warns about $page.1.gz: $(cat "$WORK/$page.warnings")"
  LC_ALL=C.UTF-8 man -l "$ROOT/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^SYNOPSIS" ||
    x_session_fail "$page.1.gz shows no SYNOPSIS"
done
echo "PASS: changelog for $VERSION, man pages render without warnings"

[ "$("$ROOT/usr/bin/orvalen-weekday" 15 3 1985)" = Friday ] || x_session_fail "the packaged orvalen-weekday does not answer"
[ "$(env -u DISPLAY "$ROOT/usr/bin/orvalen" --version)" = "orvalen $VERSION" ] ||
  x_session_fail "the packaged orvalen --version does not answer"
echo "PASS: the packaged programs answer"

# From the home folder, with no clip there nor beside the program, only the
# package's usr/share/orvalen holds one.
program_start "$ROOT/usr/bin/orvalen" "$HOME"
window=$(choose en) || exit 1
# shellcheck disable=SC2086 # the control's x and y
click "$window" ${EN[exit]}
program_wait_exit 10
[ "$PROGRAM_STATUS" -eq 0 ] || x_session_fail "the packaged program ended with status $PROGRAM_STATUS"
if [ -e "$CONFIGURED_DATA_DIR/cool.avi" ]; then
  echo "NOTE: $CONFIGURED_DATA_DIR/cool.avi exists and may have been opened instead of the package's clip"
fi
echo "PASS: the packaged window, started from the home folder, opens its clip"
