#!/usr/bin/env bash
# What README has a user do right after `bash scripts/run`, which builds the
# two programs alone: install into a prefix and take that install away
# again. The build folder here is configured anew from
# the sources, as scripts/run configures one, and holds nothing built but the
# two programs, copied in from the build under test to where the build puts
# them (building them again would double the suite's longest compile).
# Whatever else an install takes must come from configuring alone.
#
#   test_install_programs_only.sh SOURCE-DIR BUILD-DIR VERSION

set -u
SOURCE=${1:?usage: test_install_programs_only.sh SOURCE-DIR BUILD-DIR VERSION}
BUILD=${2:?usage: test_install_programs_only.sh SOURCE-DIR BUILD-DIR VERSION}
VERSION=${3:?usage: test_install_programs_only.sh SOURCE-DIR BUILD-DIR VERSION}
CMAKE=${CMAKE_COMMAND:-cmake}
PROGRAMS=(orvalen orvalen-weekday)

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-programs-only.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FRESH=$WORK/build
# The records of this install stay here, not among the build's own.
export ORVALEN_INSTALL_RECORDS=$WORK/records

generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$BUILD/CMakeCache.txt")
"$CMAKE" -S "$SOURCE" -B "$FRESH" -G "$generator" >"$WORK/configure.log" 2>&1 ||
  fail "configuring a fresh build folder failed: $(cat "$WORK/configure.log")"
mkdir -p "$FRESH/bin"
for program in "${PROGRAMS[@]}"; do
  cp -p "$BUILD/bin/$program" "$FRESH/bin/$program" || fail "the build under test has no bin/$program"
done

PREFIX=$WORK/prefix
"$CMAKE" --install "$FRESH" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed with only the programs built: $(cat "$WORK/install.log")"
for program in "${PROGRAMS[@]}"; do
  [ -x "$PREFIX/bin/$program" ] || fail "bin/$program is not installed as a program"
  page=$PREFIX/share/man/man1/$program.1.gz
  [ -s "$page" ] || fail "share/man/man1/$program.1.gz is not installed"
  # The page as configured, with the project's version filled in.
  gzip -cd "$page" | cmp -s - "$FRESH/man/$program.1" || fail "$program.1.gz is not the configured page"
  gzip -cd "$page" | grep -q "^\.TH .*\"Orvalen $VERSION\"" || fail "$program.1.gz does not name version $VERSION"
done
for file in share/doc/orvalen/copyright share/doc/orvalen/changelog.gz; do
  [ -s "$PREFIX/$file" ] || fail "$file is not installed"
done
[ "$("$PREFIX/bin/orvalen-weekday" 15 3 1985)" = Friday ] || fail "the installed orvalen-weekday does not answer"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$PREFIX/bin/orvalen" --version)" = "orvalen $VERSION" ] ||
  fail "the installed orvalen does not tell its version"
echo "PASS: cmake --install of a build with only the programs built installs both programs and their manual pages"

"$CMAKE" --build "$FRESH" --target uninstall >"$WORK/uninstall.log" 2>&1 ||
  fail "the uninstall target failed: $(cat "$WORK/uninstall.log")"
[ ! -e "$PREFIX" ] || fail "the uninstall left $(cd "$PREFIX" && find . -mindepth 1 | head -5 | tr '\n' ' ')"
echo "PASS: the uninstall target takes that install away, the prefix it created too"
