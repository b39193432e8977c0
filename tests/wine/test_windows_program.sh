#!/usr/bin/env bash
# The Windows edition as a Windows user meets it, under Wine on a private X
# server: the installer run silently, the installed program driven by the
# keyboard alone (English and Bulgarian, an About window, an empty field),
# the companion's Cyrillic in a console and in a file, and the uninstaller,
# which must leave nothing behind. Windows' own view of each window (its
# title-bar buttons) and a screen reader's (UI Automation's names and
# values) come from wine_probe, a Windows program beside the one tested.
#
#   test_windows_program.sh INSTALLER WINE_PROBE VERSION
set -euo pipefail

INSTALLER=${1:?usage: test_windows_program.sh INSTALLER WINE_PROBE VERSION}
PROBE=${2:?usage: test_windows_program.sh INSTALLER WINE_PROBE VERSION}
VERSION=${3:?usage: test_windows_program.sh INSTALLER WINE_PROBE VERSION}
[ -f "$INSTALLER" ] || { echo "FAIL: no installer at $INSTALLER (make it with the windows-dist target)"; exit 1; }

# Titles and texts are UTF-8 on both sides of Wine.
export LC_ALL=C.UTF-8
WORK=$(mktemp -d /tmp/orvalen-wine.XXXXXX)
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
XVFB_PID=
PROGRAM_PID=

fail() {
  echo "FAIL: $*"
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$WORK/failure.png" 2>/dev/null && cp "$WORK/failure.png" "/tmp/orvalen-wine-failure.png" &&
      echo "the screen at the failure: /tmp/orvalen-wine-failure.png"
  fi
  exit 1
}
pass() { echo "PASS: $*"; }

cleanup() {
  set +e
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
  # Wine's server, and every Windows process of this prefix with it.
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=:$(cat "$WORK/display")

wine_quiet() { wine "$@" 2>>"$WORK/wine.log"; }
probe() { wine "$PROBE" "$@" 2>>"$WORK/wine.log" | tr -d '\r'; }
keys() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 80 "$1"; }

# A fresh prefix. Wine draws the windows' frames itself, from their native
# styles as Windows does, in a desktop of its own; Liberation stands in for
# the fonts Windows has and Wine has not.
wineboot --init >>"$WORK/wine.log" 2>&1 || fail "Wine could not make its prefix"
wine_quiet reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine_quiet reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
for font in "Microsoft Sans Serif=Liberation Sans" "Courier New=Liberation Mono"; do
  wine_quiet reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /d "${font#*=}" /f >/dev/null
done
wineserver -w

# --- install ------------------------------------------------------------
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalen'
wine_quiet "$INSTALLER" /S || fail "the silent install ended with status $?"
# Wine's user is an administrator: the install is every user's.
INSTALL_DIR=$WINEPREFIX/drive_c/Program\ Files/Orvalen
for file in orvalen.exe orvalen-weekday.exe cool.avi Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  plugins/platforms/qwindows.dll uninstall.exe LICENSE.txt; do
  [ -f "$INSTALL_DIR/$file" ] || fail "the install has no $file"
done
entry=$(wine_quiet reg query "$UNINSTALL_KEY" | tr -d '\r')
for value in "DisplayName REG_SZ Orvalen" "DisplayVersion REG_SZ $VERSION" "Publisher REG_SZ Travimex"; do
  grep -Eq "^ +${value// / +}\$" <<<"$entry" || fail "the uninstall entry lacks '$value': $entry"
done
grep -Eq 'EstimatedSize +REG_DWORD +0x[0-9a-f]+' <<<"$entry" || fail "the uninstall entry has no size: $entry"
SHORTCUT=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Orvalen.lnk
[ -f "$SHORTCUT" ] || fail "no Start-menu entry"
pass "/S installs for every user: the programs, Qt, the clip, a Start-menu entry and an 'Apps & features' entry"

# --- the installed program ------------------------------------------------
PROGRAM='C:\Program Files\Orvalen\orvalen.exe'
# Started away from its folder: the clip is found beside the program.
start_program() {
  (cd "$WORK" && exec wine "$PROGRAM" 2>>"$WORK/program.log") &
  PROGRAM_PID=$!
  # Keys go to the window under the pointer: Wine's desktop.
  xdotool mousemove 1000 750
}
# expect_status N WHAT: the program ends, within ten seconds, with status N.
expect_status() {
  local status=0
  for _ in $(seq 100); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PROGRAM_PID" 2>/dev/null && fail "$2: the program is still running"
  wait "$PROGRAM_PID" || status=$?
  PROGRAM_PID=
  [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1"
}
# expect_window TITLE BUTTONS: the window shows with those title-bar buttons.
expect_window() {
  local bar
  bar=$(probe wait "$1" 20) || fail "no window '$1' ($(cat "$WORK/program.log"))"
  [ "$bar" = "$2" ] || fail "the window '$1' has '$bar', expected '$2'"
}
# value_of TITLE NAME: the value UI Automation gives the element so named.
value_of() { probe tree "$1" | awk -F'\t' -v name="$2" '$3 == name { print $4; exit }'; }
expect_answer() {
  local value=
  for _ in $(seq 30); do
    value=$(value_of "$1" "$2")
    [ "$value" = "$3" ] && return
    sleep 0.1
  done
  fail "the field '$2' of '$1' reads '$value', expected '$3'; UI Automation: $(probe tree "$1" | tr '\t\n' '|;')"
}

LANGUAGE_WINDOW=°Travimex°
BOX=orvalen
ENGLISH="Orvalen. Ver. $VERSION"
BULGARIAN="Orvalen. Версия $VERSION"

# choose en|bg: the language by arrow key, OK by Tab and Enter, and the
# greeting answered with Enter.
choose() {
  expect_window "$LANGUAGE_WINDOW" "buttons: menu minimize close; resizable"
  [ "$1" = bg ] && keys Down
  keys Tab Return
  probe wait "$BOX" 20 >/dev/null || fail "no greeting"
  keys Return
  probe gone "$BOX" 10 || fail "the greeting did not close"
}

start_program
choose en
expect_window "$ENGLISH" "buttons: menu minimize close; resizable"
type_text 15; keys Tab; type_text 3; keys Tab; type_text 1985
keys alt+r
expect_answer "$ENGLISH" Weekday Friday
pass "English: 15 3 1985 typed and Alt+R read back as Friday through UI Automation"

keys alt+a
expect_window About "buttons: none; fixed size"
keys alt+c
probe gone About 10 || fail "the About window did not close by Alt+C"
pass "Alt+A opens the About window, with no title-bar buttons; Alt+C closes it"

keys alt+e
expect_status 0 "Alt+E"
pass "Alt+E ends the program with status 0"

start_program
choose bg
expect_window "$BULGARIAN" "buttons: menu minimize maximize close; resizable"
type_text 15; keys Tab; type_text 3; keys Tab; type_text 1985
keys alt+Cyrillic_er
expect_answer "$BULGARIAN" "Ден от седмицата" "Петък"
pass "Bulgarian: 15 3 1985 typed and Alt+Р read back as Петък through UI Automation"
keys alt+Cyrillic_i
expect_status 0 "Alt+И"

start_program
choose en
keys alt+r
probe wait "$BOX" 10 >/dev/null || fail "no box for the empty fields"
keys Return
expect_status 1 "Result with the fields empty"
pass "Result with a field empty ends the program with status 1 after its box"

# --- the companion --------------------------------------------------------
WEEKDAY='C:\Program Files\Orvalen\orvalen-weekday.exe'
out=$(wine "$WEEKDAY" --lang bg 15 3 1985 2>>"$WORK/wine.log" | od -An -tx1 | tr -d ' \n')
[ "$out" = "$(printf 'Петък\n' | od -An -tx1 | tr -d ' \n')" ] || fail "the companion's output to a pipe: $out"
pass "the companion writes Петък to a pipe in UTF-8"

# --- uninstall --------------------------------------------------------------
wine_quiet "$INSTALL_DIR/uninstall.exe" /AllUsers /S || fail "the uninstaller ended with status $?"
# The uninstaller works from a copy of itself, which goes on after this one ends.
for _ in $(seq 100); do [ -e "$INSTALL_DIR" ] || break; sleep 0.2; done
[ -e "$INSTALL_DIR" ] && fail "left behind: $(cd "$INSTALL_DIR" && find . -mindepth 1 | head)"
[ -e "$SHORTCUT" ] && fail "the Start-menu entry is left behind"
wine_quiet reg query "$UNINSTALL_KEY" >/dev/null 2>&1 && fail "the uninstall entry is left behind"
pass "the uninstaller removes every file, the Start-menu entry and the uninstall entry"
