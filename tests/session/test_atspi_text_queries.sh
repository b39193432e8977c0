#!/usr/bin/env bash
# The program's texts asked for their words, sentences, lines and characters
# from outside through AT-SPI, as screen readers ask, in both languages of the
# weekday window: every field given each text of a table and asked at every
# offset by every boundary (tests/support/sessions/atspi_text_queries.py). A call that hangs
# fails after a few seconds instead of hanging the program for good.
#
#   test_atspi_text_queries.sh /path/to/orvalen

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/program_windows.sh"
# shellcheck source=tests/support/sessions/accessibility_bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/accessibility_bus.sh"

PROGRAM=${1:?usage: test_atspi_text_queries.sh PROGRAM}
[ -x "$PROGRAM" ] || x_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")
QUERIES=$(dirname "${BASH_SOURCE[0]}")/../support/sessions/atspi_text_queries.py
# Debian's Python, for which Debian's bindings are installed.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  x_session_fail "missing Python's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0)"

x_session_start
accessibility_bus_start
# No screen reader runs to switch the program's accessibility on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

for language in en bg; do
  program_start "$PROGRAM"
  choose "$language" >/dev/null
  title=$([ "$language" = en ] && echo "Orvalen. Ver. $ORVALEN_VERSION" || echo "Orvalen. Версия $ORVALEN_VERSION")
  timeout 600 "$PYTHON" "$QUERIES" "$PROGRAM_PID" "$title" >"$X_SESSION_DIR/queries.log" 2>&1
  status=$?
  sed "s/^/$language: /" "$X_SESSION_DIR/queries.log" | grep -v '^[a-z]*: FAIL' | tail -n 5
  [ "$status" -eq 0 ] ||
    x_session_fail "$language: $(grep -m 5 -e FAIL -e Error "$X_SESSION_DIR/queries.log")"
  program_running || x_session_fail "$language: the program ended while it was asked"
  pass "$language: every field answers every text query at every offset"
  program_kill
done
printf '%d checks passed\n' "$passed"
