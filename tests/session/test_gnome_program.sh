#!/usr/bin/env bash
# The built program on a GNOME desktop's Wayland session, under GNOME's own
# compositor: headless mutter with its XWayland, the program started with
# both WAYLAND_DISPLAY and DISPLAY set, as GNOME starts it. Its windows must
# go to X, where mutter places each where it asks and grants it exactly the
# title-bar buttons it allows. Both languages, by keyboard from outside
# (xdotool on the XWayland display): every window's place with its frame
# and its buttons, a date and its weekday read back through the clipboard,
# About opened and closed, and Exit with status 0.
#
#   test_gnome_program.sh /path/to/orvalen [SCREENSHOT-DIR]
#
# With a SCREENSHOT-DIR the screens the test takes are kept there.

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/gnome_session.sh"
export LC_ALL=C.UTF-8

PROGRAM=${1:?usage: test_gnome_program.sh PROGRAM [SCREENSHOT-DIR]}
SHOTS=${2:-}
[ -x "$PROGRAM" ] || gnome_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")
[ -z "$SHOTS" ] || mkdir -p "$SHOTS"

# shellcheck source=tests/support/sessions/window_names.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/window_names.sh"
declare -A TITLE=([en]="$ENGLISH" [bg]="$BULGARIAN")
declare -A ABOUT=([en]="$ABOUT_EN" [bg]="$ABOUT_BG")
declare -A FRIDAY=([en]=Friday [bg]=Петък)
# The Alt keys of the compute, About and exit buttons and the About
# window's close button. A keyboard map without Cyrillic letters is what
# XWayland has here: xdotool maps each onto a spare key for the press and
# back, and now and then Qt reads the map after it went back and takes
# another letter (see press_until).
declare -A COMPUTE=([en]=alt+r [bg]=alt+Cyrillic_er) ABOUT_KEY=([en]=alt+a [bg]=alt+a)
declare -A EXIT=([en]=alt+e [bg]=alt+Cyrillic_i) CLOSE=([en]=alt+c [bg]=alt+Cyrillic_ze)

# Each window's place with its frame (left, top), and the title-bar buttons
# it asks for: the language window a window menu and minimize (whose close
# entry the window manager grants as close); the English weekday window no
# maximize, the Bulgarian one maximize too; the About windows none at all.
LANGUAGE_PLACE="432 329" LANGUAGE_BUTTONS="close minimize"
declare -A PLACE=([en]="224 446" [bg]="527 429") BUTTONS=([en]="close minimize" [bg]="close maximize minimize")
declare -A ABOUT_PLACE=([en]="398 256" [bg]="397 255")

expect_status() {
  program_wait_exit 10
  [ "$PROGRAM_STATUS" -eq "$1" ] || gnome_session_fail "$2: exit status $PROGRAM_STATUS, expected $1"
}

expect_quiet_program() {
  [ -z "$(program_log_unexplained "$GNOME_SESSION_DIR/program.log")" ] || gnome_session_fail "$1: the program wrote to standard error"
}

# expect_window WHAT WINDOW "X Y" BUTTONS: the X window stands at that place
# with its frame, and mutter allows it just those buttons. Both are read
# until they hold: mutter places and frames a window just after it maps.
expect_window() {
  local what=$1 window=$2 place=$3 buttons=$4
  wait_until 3 window_is_at "$window" "$place" ||
    gnome_session_fail "$what: its frame is at $(outer_place "$window" || echo '(no frame)'), expected $place ($(frame_report "$window"))"
  wait_until 3 window_allows "$window" "$buttons" ||
    gnome_session_fail "$what: mutter allows the buttons '$(allowed_buttons "$window")', expected '$buttons'"
  pass "$what: an X window at $place with its frame, title-bar buttons: ${buttons:-none}"
}
window_is_at() { [ "$(outer_place "$1")" = "$2" ]; }
window_allows() { [ "$(allowed_buttons "$1")" = "$2" ]; }

keep_screen() {
  local file=$GNOME_SESSION_DIR/$1.png
  screenshot "$file"
  [ -z "$SHOTS" ] || cp "$file" "$SHOTS/"
}

# choose en|bg: the language window comes alone, and OK (Tab from the
# chosen language, then Space) brings the greeting and then the weekday
# window; WEEKDAY_WINDOW is its id. (Not run in a subshell: the checks
# passed on the way are counted.)
choose() {
  local chooser box window
  chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
  expect_window "$1: the language window" "$chooser" "$LANGUAGE_PLACE" "$LANGUAGE_BUTTONS"
  focus "$chooser"
  if [ "$1" = bg ]; then keys Down Tab space; else keys Tab space; fi
  box=$(wait_window "$BOX") || exit 1
  has_window "$LANGUAGE_WINDOW" && gnome_session_fail "the language window is still shown over the greeting"
  has_window "${TITLE[$1]}" && gnome_session_fail "the weekday window is shown before its greeting was answered"
  focus "$box"
  keys Return
  window=$(wait_window "${TITLE[$1]}") || exit 1
  wait_no_window "$BOX"
  focus "$window"
  WEEKDAY_WINDOW=$window
}

# field_reads TEXT: the focused field holds TEXT; FIELD_READ is what it holds.
# press_until KEY COMMAND...: presses KEY until COMMAND holds, three times
# at most, each given two seconds: a Cyrillic letter xdotool lends a key
# for may reach the program as another letter (see above); a user would
# press it again.
press_until() {
  local key=$1 try
  shift
  for try in 1 2 3; do
    [ "$try" -eq 1 ] || printf 'note: %s pressed again\n' "$key" >&2
    keys "$key"
    wait_until 2 "$@" && return
  done
  return 1
}

field_reads() { FIELD_READ=$(focused_field_text) && [ "$FIELD_READ" = "$1" ]; }

scenario() {
  local lang=$1 window about
  program_start "$PROGRAM"
  choose "$lang"
  window=$WEEKDAY_WINDOW
  expect_window "$lang: the weekday window" "$window" "${PLACE[$lang]}" "${BUTTONS[$lang]}"

  # The day field has the keys; the compute button's Alt key leaves them in
  # the year field, and the result field is the next but one.
  type_text 15; keys Tab; type_text 3; keys Tab; type_text 1985
  press_until "${COMPUTE[$lang]}" result_shown "$window" ||
    gnome_session_fail "$lang: the compute key showed no result"
  keys Tab Tab
  wait_until 5 field_reads "${FRIDAY[$lang]}" ||
    gnome_session_fail "$lang: 15 3 1985 gave '$FIELD_READ', expected '${FRIDAY[$lang]}'"
  pass "$lang: 15 3 1985 typed gives ${FRIDAY[$lang]}"

  keys "${ABOUT_KEY[$lang]}"
  about=$(wait_window "${ABOUT[$lang]}") || exit 1
  [ "$about" != "$window" ] || gnome_session_fail "$lang: About opened no window of its own"
  expect_window "$lang: the About window" "$about" "${ABOUT_PLACE[$lang]}" ""
  keep_screen "gnome-$lang-about"
  focus "$about"
  press_until "${CLOSE[$lang]}" no_window_id "$about" || gnome_session_fail "$lang: the About window did not close"
  program_running || gnome_session_fail "$lang: the program ended with the About window"
  pass "$lang: About opens its window, and its button closes it"

  focus "$window"
  press_until "${EXIT[$lang]}" program_ended || gnome_session_fail "$lang: the Exit key did not end the program"
  expect_status 0 "$lang: Exit"
  expect_quiet_program "$lang: a session up to Exit"
  pass "$lang: Exit ends the program with status 0, and it wrote nothing to standard error"
}
# result_shown WINDOW: the weekday window's gauge is full, teal all but at
# its edge: the pie's ellipse is pi/4 x 143 x 20 = 2246 pixels, at 70% no
# more than 1572 of them teal.
declare -A GAUGE=([en]=143x20+10+89 [bg]=143x20+12+86)
result_shown() { [ "$(colour_count "$1" "${GAUGE[$lang]}" '#008080')" -gt 1684 ]; }
no_window_id() { ! windows_named . | grep -qx "$1"; }

gnome_session_start
pass "mutter serves Wayland on $WAYLAND_DISPLAY and X through XWayland on $DISPLAY; the program gets both"
for lang in en bg; do
  scenario "$lang"
done
printf '%d checks passed\n' "$passed"
