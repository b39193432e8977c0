#!/usr/bin/env bash
# The built manual pages: groff, man and mandoc find nothing to warn about
# (lintian asks man the same), no roff shows through as text where a line
# break is missing (groff takes ".RB" in mid-line for words and says
# nothing), and every option a program's --help names, long or short, is
# documented in its page.
#
#   test_man_pages.sh MAN-DIR PROGRAM...

set -u
MAN_DIR=${1:?usage: test_man_pages.sh MAN-DIR PROGRAM...}
shift

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
for tool in groff man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/test installs it)"
done
export LC_ALL=C.UTF-8 MANWIDTH=80
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-man.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  page=$MAN_DIR/$name.1
  [ -s "$page" ] || fail "no page $page"

  groff -k -man -ww -z -Tutf8 "$page" 2>"$WORK/groff" || fail "groff failed on $page"
  [ ! -s "$WORK/groff" ] || fail "groff warns about $name.1: $(cat "$WORK/groff")"
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$WORK/man" || fail "man -l failed on $page"
  [ ! -s "$WORK/man" ] || fail "man warns about $name.1: $(cat "$WORK/man")"
  man -l "$page" >"$WORK/rendered" 2>/dev/null || fail "man -l failed on $page"
  # A request or font macro, at a line's start or glued to the word before
  # it, or a font, glyph or dash escape, is roff the reader was never meant to see.
  roff='\.(B|I|BR|RB|BI|IB|IR|RI|SB|SM|TH|SH|SS|TP|PP|LP|P|IP|HP|RS|RE|nf|fi|br|sp|in|ti|ft|EX|EE|UR|UE)( |$)'
  roff+='|\\(f[A-Z1-4(\[]|[(*-]|\[)'
  if grep -nE "$roff" "$WORK/rendered" >"$WORK/raw"; then
    fail "$name.1 shows roff as text: $(cat "$WORK/raw")"
  fi
  if command -v mandoc >/dev/null; then
    mandoc -T lint -W warning "$page" >"$WORK/mandoc" 2>&1 || fail "mandoc finds fault with $name.1: $(cat "$WORK/mandoc")"
  fi

  # The options the program itself offers, long and short, each in the
  # page: a short one (-h, -?) as a word of its own, not inside --help.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >"$WORK/help" ||
    fail "$name --help failed"
  options=$( (grep -oE -- '--[a-z][a-z-]*' "$WORK/help"
    grep -oE -- '(^|[ ,[])-[a-zA-Z?]([] ,|]|$)' "$WORK/help" | grep -oE -- '-[a-zA-Z?]') | sort -u)
  [ -n "$options" ] || fail "$name --help names no option"
  while read -r option; do
    if [[ $option == --* ]]; then
      grep -qe "$option" "$WORK/rendered" || fail "$name.1 does not document $option"
    else
      grep -qE -- "(^|[ ,[|])${option//\?/\\?}([] ,|]|\$)" "$WORK/rendered" || fail "$name.1 does not document $option"
    fi
  done <<<"$options"
  echo "PASS: $name.1 is clean and documents $(echo "$options" | paste -sd' ')"
done
