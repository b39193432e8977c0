#!/usr/bin/env bash
# Installs the build, uninstalls it with the uninstall target, and finds
# every prefix as it was: the files gone, the folders the installs created
# gone, the folders and files that were there before untouched. Installs go
# to two prefixes and one of them twice, so that neither a reinstall nor a
# later install elsewhere may make the uninstall forget anything.
#
#   test_uninstall.sh BUILD-DIR

set -u
BUILD=${1:?usage: test_uninstall.sh BUILD-DIR}
CMAKE=${CMAKE_COMMAND:-cmake}

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-uninstall.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# The records of these installs stay here, not among the build's own.
export ORVALEN_INSTALL_RECORDS=$WORK/records
own_records_before=$(ls -lR "$BUILD/install-records" 2>/dev/null)

# state DIR: every entry below DIR with its type and mode, or "absent".
state() {
  if [ -e "$1" ]; then (cd "$1" && find . -printf '%y %m %p\n' | sort); else echo absent; fi
}
install_into() {
  "$CMAKE" --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install --prefix $1 failed: $(cat "$WORK/install.log")"
  [ -x "$1/bin/orvalen-weekday" ] || fail "nothing installed into $1"
}
uninstall() {
  "$CMAKE" --build "$BUILD" --target uninstall >"$WORK/uninstall.log" 2>&1 ||
    fail "the uninstall target failed: $(cat "$WORK/uninstall.log")"
}
expect_state() {
  local now
  now=$(state "$1")
  [ "$now" = "$2" ] || fail "$1 is not as it was before the install:
$(diff <(echo "$2") <(echo "$now"))"
}

# A fresh prefix that does not exist yet, under a folder that does.
FRESH=$WORK/fresh/prefix
mkdir -p "$WORK/fresh"
# A lived-in prefix, like /usr/local: a program of someone else's, and
# empty folders the install also puts files into.
LIVED_IN=$WORK/lived-in
mkdir -p "$LIVED_IN/bin" "$LIVED_IN/share/man/man1" "$LIVED_IN/share/applications" "$LIVED_IN/share/doc"
printf '#!/bin/sh\n' >"$LIVED_IN/bin/other-program" && chmod 755 "$LIVED_IN/bin/other-program"
printf 'other\n' >"$LIVED_IN/share/man/man1/other-program.1"
fresh_before=$(state "$FRESH")
lived_in_before=$(state "$LIVED_IN")

install_into "$FRESH"
install_into "$LIVED_IN"
install_into "$LIVED_IN"

uninstall
expect_state "$LIVED_IN" "$lived_in_before"
[ -x "$FRESH/bin/orvalen-weekday" ] || fail "uninstalling the last install took an earlier one too"
echo "PASS: the last install, made twice into a lived-in prefix, is gone; what was there stays"

uninstall
expect_state "$FRESH" "$fresh_before"
[ -d "$WORK/fresh" ] || fail "the folder above the fresh prefix, there before, is gone"
echo "PASS: the install before it, into a fresh prefix, is gone with every folder it created"

uninstall
grep -q "Nothing to uninstall" "$WORK/uninstall.log" || fail "a third uninstall did not say there was nothing left: $(cat "$WORK/uninstall.log")"

# A staged install (DESTDIR) is recorded and removed the same way.
DESTDIR=$WORK/stage "$CMAKE" --install "$BUILD" --prefix /opt/orvalen >"$WORK/install.log" 2>&1 ||
  fail "the staged install failed: $(cat "$WORK/install.log")"
[ -x "$WORK/stage/opt/orvalen/bin/orvalen-weekday" ] || fail "nothing staged under $WORK/stage"
uninstall
[ ! -e "$WORK/stage" ] || fail "the staged install left: $(state "$WORK/stage")"
echo "PASS: a staged install (DESTDIR) is removed with the folders it created"

[ "$(ls -lR "$BUILD/install-records" 2>/dev/null)" = "$own_records_before" ] ||
  fail "the build's own install records changed"
