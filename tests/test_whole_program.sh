#!/usr/bin/env bash
# The built program as a user meets it: started as a process on a real X
# server, driven by key presses and clicks, judged by its windows, the texts
# read back from its fields and its exit status.
#
#   test_whole_program.sh /path/to/orvalen

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
export LC_ALL=C.UTF-8

PROGRAM=${1:?usage: test_whole_program.sh PROGRAM}
[ -x "$PROGRAM" ] || x_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")

LANGUAGE_WINDOW='^°Travimex°$'
BOX='^orvalen$'   # the application title, from the program's file name
ENGLISH='^Orvalen\. Ver\. 1\.0$'
BULGARIAN='^Orvalen\. Версия 1\.0$'
ABOUT_EN='^About$'
ABOUT_BG='^°Travimex°$'


# Control centres inside each edition's client area (panel offset added).
declare -A EN=([day]="28 36" [result]="206 36" [compute]="206 68" [exit]="290 68" [about]="290 36" [gauge]="143x20+10+89")
declare -A BG=([day]="30 33" [result]="208 33" [compute]="208 65" [exit]="296 65" [about]="296 33" [gauge]="143x20+12+86")

# An error box shows the style's red error icon; the other boxes no icon.
has_error_icon() {
  local reds
  reds=$(timeout 10 import -window "$1" -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
  [ "$reds" -gt 20 ]
}

count_is() { [ "$(window_count "$1")" -eq "$2" ]; }

passed=0
pass() { passed=$((passed + 1)); printf 'PASS: %s\n' "$1"; }

expect_status() {
  program_wait_exit 10
  [ "$PROGRAM_STATUS" -eq "$1" ] || x_session_fail "$2: exit status $PROGRAM_STATUS, expected $1"
}

# choose LANGUAGE(en|bg): presses OK in the language window, after Down
# for Bulgarian; prints the weekday window once its one box is answered.
choose() {
  local chooser title box window
  chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
  activate "$chooser"
  [ "$1" = bg ] && keys Down
  click "$chooser" 128 44
  title=$ENGLISH
  [ "$1" = bg ] && title=$BULGARIAN

  box=$(wait_window "$BOX") || exit 1
  # The window is up behind its greeting, and the language window is gone.
  window=$(wait_window "$title" 2) || exit 1
  has_window "$LANGUAGE_WINDOW" && x_session_fail "the language window is still shown over the greeting"
  has_error_icon "$box" && x_session_fail "the first box after OK is an error box (clip not found?)"
  activate "$box"
  keys Return
  # One box only: a clip error would have come before the greeting.
  wait_no_window "$BOX"
  activate "$window"
  printf '%s\n' "$window"
}


# enter WINDOW DAY MONTH YEAR: the three fields, from the focused day field.
enter() {
  type_text "$2"; keys Tab
  type_text "$3"; keys Tab
  type_text "$4"
}

scenario_close_language_window() {
  program_start "$PROGRAM"
  wait_window "$LANGUAGE_WINDOW" >/dev/null || exit 1
  # The language window is the only window at start.
  [ "$(window_titles)" = "[°Travimex°] " ] || x_session_fail "windows at start: $(window_titles)"
  # The window manager asks the window to close, as its close box does.
  timeout 5 wmctrl -F -c '°Travimex°'
  expect_status 0 "closing the language window"
  pass "closing the language window ends the program with status 0"
}

scenario_english_result_then_exit() {
  local window box
  program_start "$PROGRAM"
  window=$(choose en) || exit 1

  # A day that is no integer: the error box, and the program carries on.
  enter "$window" 1a 3 1985
  keys alt+r
  box=$(wait_window "$BOX") || exit 1
  has_error_icon "$box" || x_session_fail "the conversion error box shows no error icon"
  activate "$box"
  keys Return
  wait_no_window "$BOX"
  program_running || x_session_fail "the program ended after a conversion error"
  pass "a day of 1a gives the error box and the program carries on"

  # A click in the day field empties everything; then the example date.
  click "$window" ${EN[day]}
  enter "$window" 15 3 1985
  local before after
  before=$(colour_count "$window" "${EN[gauge]}" '#008080')
  keys alt+r
  local result
  result=$(field_text "$window" ${EN[result]})
  [ "$result" = Friday ] || x_session_fail "15 3 1985 gave '$result', expected 'Friday'"
  after=$(colour_count "$window" "${EN[gauge]}" '#008080')
  # The full pie has about a third more teal than the 70% one.
  [ "$after" -gt $((before * 5 / 4)) ] || x_session_fail "the gauge did not fill up: $before teal pixels at 70%, $after after"
  pass "15 3 1985 and Alt+R show Friday and fill the gauge"

  click "$window" ${EN[exit]}
  expect_status 0 "the exit button"
  pass "the exit button ends the program with status 0"
}

scenario_bulgarian_result_and_about_windows() {
  local window result
  program_start "$PROGRAM"
  window=$(choose bg) || exit 1
  enter "$window" 1 1 1
  click "$window" ${BG[compute]}
  result=$(field_text "$window" ${BG[result]})
  [ "$result" = "Понеделник" ] || x_session_fail "1 1 1 gave '$result', expected 'Понеделник'"
  pass "choosing Bulgarian opens 'Orvalen. Версия 1.0' after its greeting; 1 1 1 shows Понеделник"

  # Each press opens another About window; the new one takes the focus.
  local press
  for press in 1 2 3; do
    activate "$window"
    keys alt+a
    wait_until 5 count_is "$ABOUT_BG" "$press" ||
      x_session_fail "after $press presses of About: $(window_count "$ABOUT_BG") About windows"
  done
  local abouts positions
  abouts=$(windows_named "$ABOUT_BG")
  positions=$(for about in $abouts; do origin "$about"; done | sort -u)
  [ "$(printf '%s\n' "$positions" | grep -c .)" -eq 1 ] || x_session_fail "About windows at different places: $positions"
  has_window "$ABOUT_EN" && x_session_fail "an English About window opened from the Bulgarian window"

  # Each goes with its own close button; the others stay.
  local about left=3
  for about in $abouts; do
    activate "$about"
    click "$about" 140 180
    left=$((left - 1))
    wait_until 5 count_is "$ABOUT_BG" "$left" ||
      x_session_fail "closing one About window left $(window_count "$ABOUT_BG") of $((left + 1))"
  done
  pass "three presses of About open three About windows in one place, each closed by its own button"

  activate "$window"
  click "$window" ${BG[exit]}
  expect_status 0 "the exit button"
}

scenario_empty_field_stops_with_1() {
  local window
  program_start "$PROGRAM"
  window=$(choose en) || exit 1
  enter "$window" 15 "" 1985
  keys alt+r
  local box
  box=$(wait_window "$BOX") || exit 1
  activate "$box"
  keys Return
  expect_status 1 "an empty month field"
  pass "an empty month field shows a box and ends the program with status 1"
}

x_session_start
scenario_close_language_window
scenario_english_result_then_exit
scenario_bulgarian_result_and_about_windows
scenario_empty_field_stops_with_1
printf '%d checks passed\n' "$passed"
