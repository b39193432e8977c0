#!/usr/bin/env bash
# The built program in a Wayland-only session, as a user of a Wayland
# desktop meets it: a headless sway decorating the windows itself, keys from
# a virtual keyboard, texts read back through the clipboard, the windows and
# their app id from sway's tree, and the program's exit status. Both
# languages, each to its Exit button and to the empty-field stop.
#
#   test_wayland_program.sh /path/to/orvalen [SCREENSHOT-DIR]
#
# With a SCREENSHOT-DIR the screens the test judges are kept there.

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/wayland_session.sh"
export LC_ALL=C.UTF-8

PROGRAM=${1:?usage: test_wayland_program.sh PROGRAM [SCREENSHOT-DIR]}
SHOTS=${2:-}
[ -x "$PROGRAM" ] || wayland_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")
[ -z "$SHOTS" ] || mkdir -p "$SHOTS"

# shellcheck source=tests/support/sessions/window_names.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/window_names.sh"
declare -A TITLE=([en]="$ENGLISH" [bg]="$BULGARIAN")
declare -A ABOUT=([en]="$ABOUT_EN" [bg]="$ABOUT_BG")
declare -A FRIDAY=([en]=Friday [bg]=Петък)
# The Alt keys of the compute, About and exit buttons and the About
# window's close button. wtype sends each letter with a key map that has
# it, so the Bulgarian window's Cyrillic ones work as with a Bulgarian layout.
declare -A COMPUTE=([en]=r [bg]=р) ABOUT_KEY=([en]=a [bg]=a) EXIT=([en]=e [bg]=и) CLOSE=([en]=c [bg]=з)

expect_status() {
  program_wait_exit 10
  [ "$PROGRAM_STATUS" -eq "$1" ] || wayland_session_fail "$2: exit status $PROGRAM_STATUS, expected $1"
}

# Every window of the program carries the desktop entry's id, by which the
# desktop finds its name and icon.
expect_app_id() {
  local others
  others=$(program_windows | awk -F'\t' -v id="$APP_ID" '$3 != id')
  [ -z "$others" ] || wayland_session_fail "windows without the app id $APP_ID: $others"
}

# Nothing on standard error: a session of a user who did nothing wrong
# shows no warnings.
expect_quiet_program() {
  [ -z "$(program_log_unexplained "$WAYLAND_SESSION_DIR/program.log")" ] || wayland_session_fail "$1: the program wrote to standard error"
}

keep_screen() {
  local file=$WAYLAND_SESSION_DIR/$1.png
  screenshot "$file"
  [ -z "$SHOTS" ] || cp "$file" "$SHOTS/"
  printf '%s\n' "$file"
}

# choose en|bg: the language window comes alone, takes the keys, and OK
# (Tab from the chosen language, then Space) brings the greeting and then
# the weekday window; prints the weekday window's id.
choose() {
  local chooser box window
  chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
  [ "$(window_titles)" = "[°Travimex°] " ] || wayland_session_fail "windows at start: $(window_titles)"
  expect_app_id
  wait_until 3 window_focused "$chooser" || focus "$chooser"
  if [ "$1" = bg ]; then keys -k Down -k Tab -k space; else keys -k Tab -k space; fi
  box=$(wait_window "$BOX") || exit 1
  has_window "$LANGUAGE_WINDOW" && wayland_session_fail "the language window is still shown over the greeting"
  has_window "${TITLE[$1]}" && wayland_session_fail "the weekday window is shown before its greeting was answered"
  expect_app_id
  wait_until 3 window_focused "$box" || focus "$box"
  keys -k Return
  window=$(wait_window "${TITLE[$1]}") || exit 1
  wait_no_window "$BOX"
  expect_app_id
  wait_until 3 window_focused "$window" || focus "$window"
  printf '%s\n' "$window"
}

# field_reads TEXT: the focused field holds TEXT; FIELD_READ is what it holds.
field_reads() { FIELD_READ=$(field_text) && [ "$FIELD_READ" = "$1" ]; }

# The gauge's teal, full once a result shows, and the gauge's place in each
# language's window (its panel's offset added).
TEAL='#008080'
declare -A GAUGE=([en]="10 89" [bg]="12 86")

scenario_date_about_exit() {
  local lang=$1 window about screen teal
  program_start "$PROGRAM"
  window=$(choose "$lang") || exit 1
  pass "$lang: the language window, then the greeting, then the weekday window, each with the app id $APP_ID"

  # The day field has the keys. The compute button's Alt key leaves them in
  # the year field; the result field is the next but one. The button shows
  # itself pressed for a moment before it computes, so the result is read
  # until it comes.
  keys 15 -k Tab 3 -k Tab 1985 -M alt "${COMPUTE[$lang]}" -m alt -k Tab -k Tab
  wait_until 5 field_reads "${FRIDAY[$lang]}" ||
    wayland_session_fail "$lang: 15 3 1985 gave '$FIELD_READ', expected '${FRIDAY[$lang]}'"
  screen=$(keep_screen "wayland-$lang-friday")
  local x y gx gy
  read -r x y <<<"$(client_origin "$window")"
  read -r gx gy <<<"${GAUGE[$lang]}"
  teal=$(colour_count "$screen" "143x20+$((x + gx))+$((y + gy))" "$TEAL")
  # The pie's ellipse is pi/4 x 143 x 20 = 2246 pixels; at 70% no more than
  # 1572 of them are teal, and the full pie has teal all but at its edge.
  [ "$teal" -gt 1684 ] || wayland_session_fail "$lang: the gauge shows $teal teal pixels, not a full pie"
  pass "$lang: 15 3 1985 typed gives ${FRIDAY[$lang]}, and the gauge is full on the screen"

  # About takes the focus; its close button's Alt key closes it.
  keys -M alt "${ABOUT_KEY[$lang]}" -m alt
  about=$(wait_window "${ABOUT[$lang]}") || exit 1
  expect_app_id
  keep_screen "wayland-$lang-about" >/dev/null
  wait_until 3 window_focused "$about" || focus "$about"
  keys -M alt "${CLOSE[$lang]}" -m alt
  wait_no_window "${ABOUT[$lang]}"
  program_running || wayland_session_fail "$lang: the program ended with the About window"
  pass "$lang: About opens its window, and its button closes it"

  focus "$window"
  keys -M alt "${EXIT[$lang]}" -m alt
  expect_status 0 "$lang: Exit"
  expect_quiet_program "$lang: a session up to Exit"
  pass "$lang: Exit ends the program with status 0, and it wrote nothing to standard error"
}

scenario_empty_field_stops_with_1() {
  local lang=$1 window box
  program_start "$PROGRAM"
  window=$(choose "$lang") || exit 1
  keys 15 -k Tab -k Tab 1985 -M alt "${COMPUTE[$lang]}" -m alt
  box=$(wait_window "$BOX") || exit 1
  wait_until 3 window_focused "$box" || focus "$box"
  keys -k Return
  expect_status 1 "$lang: an empty month field"
  expect_quiet_program "$lang: a session up to the empty-field stop"
  pass "$lang: an empty month field shows a box and ends the program with status 1"
}

# An X display named that does not answer (a DISPLAY left over, or an
# XWayland gone) while Wayland is there: the windows open on Wayland, as
# sway's tree of Wayland clients shows, with one line saying so.
scenario_unanswered_x_display() {
  local window note
  note='orvalen: no X server answers on DISPLAY ":65000"; the windows open on Wayland instead.'
  program_start "$PROGRAM" DISPLAY=:65000
  window=$(choose en) || exit 1
  keys -M alt "${EXIT[en]}" -m alt
  expect_status 0 "en, with an X display that does not answer: Exit"
  [ "$(program_log_unexplained "$WAYLAND_SESSION_DIR/program.log")" = "$note" ] ||
    wayland_session_fail "with an X display that does not answer, the program wrote: $(cat "$WAYLAND_SESSION_DIR/program.log")"
  pass "an X display that does not answer: the windows open on Wayland, and one line says so"
}

wayland_session_start
scenario_unanswered_x_display
for lang in en bg; do
  scenario_date_about_exit "$lang"
  scenario_empty_field_stops_with_1 "$lang"
done
printf '%d checks passed\n' "$passed"
