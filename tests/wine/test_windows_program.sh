#!/usr/bin/env bash
# The Windows build as a Windows user meets it, under Wine on a private X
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
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
WORK=$(mktemp -d /tmp/orvalen-wine.XXXXXX)
XVFB_PID=
PROGRAM_PID=

fail() {
  echo "FAIL: $*"
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$PWD/wine-failure.png" 2>/dev/null &&
      echo "the screen at the failure: $PWD/wine-failure.png"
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

# A fresh prefix, made before the display, as a fresh Windows is.
make_wine_prefix "$WORK/prefix" || fail "Wine could not make its prefix"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=:$(cat "$WORK/display")
# keyboard LAYOUT: the keyboard a user of that language has. Wine takes
# its Windows keyboard layout from the X server's as each program starts,
# and Qt reads a mnemonic's letter in the Windows layout, as on Windows.
keyboard() { setxkbmap -layout "$1" || fail "setxkbmap could not give the keyboard the layout $1"; }

wine_quiet() { wine "$@" 2>>"$WORK/wine.log"; }
probe() { wine "$PROBE" "$@" 2>>"$WORK/wine.log" | tr -d '\r'; }
keys() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 80 "$1"; }

# Wine draws the windows' frames itself, from their native styles as
# Windows does, in a desktop of its own.
wine_quiet reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine_quiet reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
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

# Installed again over itself, as a newer version is: the earlier one goes
# by its own uninstaller first, and the install stands as before.
before=$(stat -c %i "$INSTALL_DIR/orvalen.exe")
wine_quiet "$INSTALLER" /S || fail "installing over the installed version ended with status $?"
# The file keeps its time (NSIS keeps the files' own), but it is another file.
[ "$(stat -c %i "$INSTALL_DIR/orvalen.exe")" != "$before" ] || fail "the program was not replaced"
[ "$(wine_quiet reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | tr -d '\r' | grep -c 'Orvalen$')" = 1 ] ||
  fail "not one uninstall entry after installing over the installed version"
pass "installing over the installed version replaces it in place, with one entry"

icons=$(probe icons "$INSTALL_DIR/orvalen.exe" | paste -sd,)
[ "$icons" = "16x16 4-bit,16x16 8-bit,16x16 24-bit,32x32 4-bit,32x32 8-bit,32x32 24-bit" ] ||
  fail "the program file's icon has '$icons'"
pass "the program file's icon: 16 and 32 pixels, each in 16 colours, 256 colours and 24 bits"

# Whatever the program writes from here on is found by its time.
touch "$WORK/before-the-program"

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
# expect_window TITLE FRAME: the window shows, its title bar and icon as
# the pattern FRAME says ("buttons: ...; resizable; icon: ...").
expect_window() {
  local bar
  bar=$(probe wait "$1" 20 "$PROGRAM") || fail "no window '$1' ($(cat "$WORK/program.log"))"
  # shellcheck disable=SC2053
  [[ "$bar" == $2 ]] || fail "the window '$1' has '$bar', expected '$2'"
}
# The controls of a window as UI Automation names them, a line each:
# control type and name.
controls() { probe tree "$1" | cut -f1,2; }
# expect_controls TITLE CONTROL...: exactly these, "type<TAB>name" each.
expect_controls() {
  local title=$1 expected heard
  shift
  expected=$(printf '%s\n' "$@")
  heard=$(controls "$title")
  [ "$heard" = "$expected" ] || fail "UI Automation tells of '$title':
$heard
expected:
$expected"
}
# field_text TITLE NAME: the text of the field so named, read as a user
# copies it: a click in it, Ctrl+A, Ctrl+C, and the clipboard, which Wine
# shares with the X server. The copy is made on the Latin keyboard, as a
# user with a Bulgarian and a Latin layout may: on the Bulgarian one alone
# xdotool lends a spare key for the Latin letters, which Wine does not take
# for A and C every time. Wine reads the X keyboard again when it changes.
COPIED_NOTHING='nothing copied'
field_text() {
  local centre layout
  centre=$(probe tree "$1" | awk -F'\t' -v name="$2" '$1 == "edit" && $2 == name { print $3; exit }')
  [ -n "$centre" ] || fail "no field '$2' in '$1'"
  layout=$(setxkbmap -query | awk '$1 == "layout:" { print $2 }')
  # xclip stays behind to hold the clipboard until another program takes
  # it: not with this function's output, which its caller reads to the end.
  printf '%s' "$COPIED_NOTHING" | xclip -i -selection clipboard >/dev/null 2>&1
  [ "$layout" = us ] || keyboard us
  xdotool mousemove "${centre%,*}" "${centre#*,}" click 1 sleep 0.3 key ctrl+a ctrl+c
  # The copy is seen once the clipboard holds something else.
  for _ in $(seq 50); do
    [ "$(xclip -o -selection clipboard)" != "$COPIED_NOTHING" ] && break
    sleep 0.1
  done
  [ "$layout" = us ] || keyboard "$layout"
  xclip -o -selection clipboard
}
expect_answer() {
  local text
  text=$(field_text "$1" "$2")
  [ "$text" = "$3" ] || fail "the field '$2' of '$1' reads '$text', expected '$3'"
}

LANGUAGE_WINDOW=°Travimex°
BOX=orvalen
ENGLISH="Orvalen. Ver. $VERSION"
BULGARIAN="Orvalen. Версия $VERSION"

# choose en|bg: the language by arrow key, OK by Tab and Enter, and the
# greeting answered with Enter.
choose() {
  expect_window "$LANGUAGE_WINDOW" "buttons: menu minimize close; *; icon: its class's, the program file's"
  [ "$1" = bg ] && keys Down
  keys Tab Return
  probe wait "$BOX" 20 >/dev/null || fail "no greeting"
  keys Return
  probe gone "$BOX" 10 || fail "the greeting did not close"
}

keyboard us
start_program
choose en
expect_window "$ENGLISH" "buttons: menu minimize close; resizable; icon: its class's, the program file's"
type_text 15; keys Tab; type_text 3; keys Tab; type_text 1985
keys alt+r
expect_answer "$ENGLISH" Weekday Friday
pass "English: 15 3 1985 typed and Alt+R give Friday"
T=$'\t'
expect_controls "$ENGLISH" "window${T}$ENGLISH" "pane$T" "edit${T}Day" "edit${T}Month" "edit${T}Year" \
  "edit${T}Weekday" "text${T}Day" "text${T}Month" "text${T}Year" "text$T°Travimex°" "button${T}Result" \
  "button${T}Exit" "button${T}About" "custom$T" "progress bar${T}Progress"
pass "UI Automation names the English window's fields, labels, buttons and gauge"

keys alt+a
expect_window About "buttons: none; *"
keys alt+c
probe gone About 10 || fail "the About window did not close by Alt+C"
pass "Alt+A opens the About window, with no title-bar buttons; Alt+C closes it"

keys alt+e
expect_status 0 "Alt+E"
pass "Alt+E ends the program with status 0"

keyboard bg
start_program
choose bg
expect_window "$BULGARIAN" "buttons: menu minimize maximize close; resizable; icon: its class's, the program file's"
type_text 15; keys Tab; type_text 3; keys Tab; type_text 1985
keys alt+Cyrillic_er
expect_answer "$BULGARIAN" "Ден от седмицата" "Петък"
pass "Bulgarian: 15 3 1985 typed and Alt+Р give Петък"
expect_controls "$BULGARIAN" "window${T}$BULGARIAN" "pane$T" "edit${T}Ден" "edit${T}Месец" "edit${T}Година" \
  "edit${T}Ден от седмицата" "text${T}Ден" "text${T}Месец" "text${T}Година" "text$T°Travimex°" \
  "button${T}Резултат" "button${T}Изход" "button${T}About" "custom$T" "progress bar${T}Напредък"
pass "UI Automation names the Bulgarian window's controls in Bulgarian"
keys alt+Cyrillic_i
expect_status 0 "Alt+И"

keyboard us
start_program
choose en
keys alt+r
probe wait "$BOX" 10 >/dev/null || fail "no box for the empty fields"
keys Return
expect_status 1 "Result with the fields empty"
pass "Result with a field empty ends the program with status 1 after its box"

# Nothing of the program's own in the registry or among the user's files.
# (Wine's own keys, under Software\Wine, are Wine's.)
settings=$(wine_quiet reg query 'HKCU\Software' /s | tr -d '\r' |
  awk '/^HKEY_/ { wine = ($0 ~ /^HKEY_CURRENT_USER\\Software\\Wine/) } !wine' |
  grep -i -E 'orvalen|travimex|qtproject' || true)
[ -z "$settings" ] || fail "the program wrote into the registry: $settings"
written=$(cd "$WINEPREFIX/drive_c" && find users ProgramData "Program Files" -newer "$WORK/before-the-program" -type f \
  ! -path '*/Temp/*' | head)
[ -z "$written" ] || fail "the program wrote files: $written"
pass "the program wrote no registry key and no file"

# --- the companion --------------------------------------------------------
WEEKDAY='C:\Program Files\Orvalen\orvalen-weekday.exe'
out=$(wine "$WEEKDAY" --lang bg 15 3 1985 2>>"$WORK/wine.log" | od -An -tx1 | tr -d ' \n')
[ "$out" = "$(printf 'Петък\n' | od -An -tx1 | tr -d ' \n')" ] || fail "the companion's output to a pipe: $out"
pass "the companion writes Петък to a pipe in UTF-8"
# The code pages of a console in the United States, in Bulgaria (DOS and
# Windows) and UTF-8.
for page in 437 866 1251 65001; do
  shown=$(probe console "$page" "$WEEKDAY" --lang bg 15 3 1985 | paste -sd'|')
  [ "$shown" = "Петък|status 0" ] || fail "a console of code page $page shows '$shown'"
done
pass "the companion's Петък shows in consoles of code pages 437, 866, 1251 and 65001"

# --- uninstall --------------------------------------------------------------
wine_quiet "$INSTALL_DIR/uninstall.exe" /AllUsers /S || fail "the uninstaller ended with status $?"
# The uninstaller works from a copy of itself, which goes on after this one ends.
for _ in $(seq 100); do [ -e "$INSTALL_DIR" ] || break; sleep 0.2; done
[ -e "$INSTALL_DIR" ] && fail "left behind: $(cd "$INSTALL_DIR" && find . -mindepth 1 | head)"
[ -e "$SHORTCUT" ] && fail "the Start-menu entry is left behind"
wine_quiet reg query "$UNINSTALL_KEY" >/dev/null 2>&1 && fail "the uninstall entry is left behind"
pass "the uninstaller removes every file, the Start-menu entry and the uninstall entry"

# For the current user alone, as a user without administrator rights gets
# it: in the user's own programs folder, with the user's own entry.
wine_quiet "$INSTALLER" /S /CurrentUser || fail "/CurrentUser ended with status $?"
USER_DIR=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Orvalen)
USER_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalen'
[ -f "$USER_DIR/orvalen.exe" ] || fail "/CurrentUser put no program in the user's programs folder"
[ -e "$INSTALL_DIR" ] && fail "/CurrentUser installed into Program Files"
wine_quiet reg query "$USER_KEY" >/dev/null 2>&1 || fail "/CurrentUser made no entry of the user's"
wine_quiet "$USER_DIR/uninstall.exe" /CurrentUser /S || fail "the user's uninstaller ended with status $?"
for _ in $(seq 100); do [ -e "$USER_DIR" ] || break; sleep 0.2; done
[ -e "$USER_DIR" ] && fail "left behind in the user's folder: $(cd "$USER_DIR" && find . -mindepth 1 | head)"
wine_quiet reg query "$USER_KEY" >/dev/null 2>&1 && fail "the user's uninstall entry is left behind"
pass "/CurrentUser installs into the user's programs folder with the user's entry, and uninstalls without a trace"
