#!/usr/bin/env bash
# The built program as a user meets it: started as a process on a real X
# server, driven by key presses and clicks, judged by its windows, the texts
# read back from its fields and its exit status.
#
#   test_whole_program.sh /path/to/orvalen

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/program_windows.sh"

PROGRAM=${1:?usage: test_whole_program.sh PROGRAM}
[ -x "$PROGRAM" ] || x_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")

count_is() { [ "$(window_count "$1")" -eq "$2" ]; }

expect_status() {
  program_wait_exit 10
  [ "$PROGRAM_STATUS" -eq "$1" ] || x_session_fail "$2: exit status $PROGRAM_STATUS, expected $1"
}

# The title-bar buttons each window asks for, as the window manager learns
# them from the Motif hints (flags, functions, decorations) and then allows
# them in _NET_WM_ALLOWED_ACTIONS.
MENU_MINIMIZE_CLOSE_HINTS="0x3, 0x2e, 0x3e, 0x0, 0x0"
MENU_MINIMIZE_MAXIMIZE_CLOSE_HINTS="0x3, 0x3e, 0x7e, 0x0, 0x0"
NO_BUTTONS_HINTS="0x3, 0x6, 0xe, 0x0, 0x0"

motif_hints() { timeout 5 xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/^.* = //p'; }
# The title-bar actions allowed, sorted: CLOSE, MAXIMIZE_HORZ, MAXIMIZE_VERT, MINIMIZE.
button_actions() {
  timeout 5 xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -oE '_NET_WM_ACTION_(CLOSE|MINIMIZE|MAXIMIZE_[A-Z]+)' |
    sed 's/_NET_WM_ACTION_//' | sort | paste -sd' '
}
title_bar_matches() { [ "$(motif_hints "$1")" = "$2" ] && [ "$(button_actions "$1")" = "$3" ]; }

# expect_title_bar WINDOW WHAT HINTS ACTIONS
expect_title_bar() {
  wait_until 3 title_bar_matches "$1" "$3" "$4" ||
    x_session_fail "$2: Motif hints '$(motif_hints "$1")', allowed '$(button_actions "$1")'; expected '$3', '$4'"
}

only_language_window() { [ "$(window_titles)" = "[°Travimex°] " ]; }

scenario_close_language_window() {
  local chooser
  # A launcher may pass a file along; the program notes it and starts.
  program_start "$PROGRAM" "" /tmp/some-file.txt
  chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
  # The language window is the only window at start. A window manager that
  # takes the window over just then unmaps it for a moment, hence the wait.
  wait_until 3 only_language_window || x_session_fail "windows at start: $(window_titles)"
  expect_title_bar "$chooser" "the language window" "$MENU_MINIMIZE_CLOSE_HINTS" "CLOSE MINIMIZE"
  # The window manager asks the window to close, as its close box does.
  timeout 5 wmctrl -F -c '°Travimex°'
  expect_status 0 "closing the language window"
  # The note on the stray argument, and nothing else.
  [ "$(cat "$X_SESSION_DIR/program.log")" = "orvalen: ignoring the argument '/tmp/some-file.txt': orvalen needs no arguments" ] ||
    x_session_fail "the program said: $(cat "$X_SESSION_DIR/program.log")"
  pass "started with a stray argument, closing the language window ends the program with status 0"
}

scenario_english_result_then_exit() {
  local window box
  program_start "$PROGRAM"
  window=$(choose en) || exit 1

  # A day that is no integer: the error box, and the program carries on.
  enter 1a 3 1985
  keys alt+r
  box=$(wait_window "$BOX") || exit 1
  has_error_icon "$box" || x_session_fail "the conversion error box shows no error icon"
  answer_box "$box"
  program_running || x_session_fail "the program ended after a conversion error"
  pass "a day of 1a gives the error box and the program carries on"

  expect_title_bar "$window" "the English window" "$MENU_MINIMIZE_CLOSE_HINTS" "CLOSE MINIMIZE"
  local about
  keys alt+a
  about=$(wait_window "$ABOUT_EN") || exit 1
  expect_title_bar "$about" "the English About window" "$NO_BUTTONS_HINTS" ""
  activate "$about"
  click "$about" $ABOUT_CLOSE
  wait_no_window "$ABOUT_EN"
  activate "$window"
  pass "the language, English and About windows ask for exactly their title-bar buttons"

  # A click in the day field empties everything; then the example date.
  click "$window" ${EN[day]}
  enter 15 3 1985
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
  enter 1 1 1
  click "$window" ${BG[compute]}
  result=$(field_text "$window" ${BG[result]})
  [ "$result" = "Понеделник" ] || x_session_fail "1 1 1 gave '$result', expected 'Понеделник'"
  pass "choosing Bulgarian opens 'Orvalen. Версия $ORVALEN_VERSION' after its greeting; 1 1 1 shows Понеделник"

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
  expect_title_bar "$window" "the Bulgarian window" "$MENU_MINIMIZE_MAXIMIZE_CLOSE_HINTS" \
    "CLOSE MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE"
  for about in $abouts; do
    expect_title_bar "$about" "a Bulgarian About window" "$NO_BUTTONS_HINTS" ""
  done
  positions=$(for about in $abouts; do origin "$about"; done | sort -u)
  [ "$(printf '%s\n' "$positions" | grep -c .)" -eq 1 ] || x_session_fail "About windows at different places: $positions"
  has_window "$ABOUT_EN" && x_session_fail "an English About window opened from the Bulgarian window"

  # Each goes with its own close button; the others stay.
  local about left=3
  for about in $abouts; do
    activate "$about"
    click "$about" $ABOUT_CLOSE
    left=$((left - 1))
    wait_until 5 count_is "$ABOUT_BG" "$left" ||
      x_session_fail "closing one About window left $(window_count "$ABOUT_BG") of $((left + 1))"
  done
  pass "three presses of About open three About windows in one place, each closed by its own button"

  activate "$window"
  click "$window" ${BG[exit]}
  expect_status 0 "the exit button"
}

# The server's keyboard has the US layout. In the Bulgarian window Alt+R is
# no mnemonic (that is Alt+Р), and it must type nothing either: an "r" in a
# field would make the next press of the compute button fail.
scenario_bulgarian_alt_r_types_nothing() {
  local window month result
  program_start "$PROGRAM"
  window=$(choose bg) || exit 1
  type_text 15; keys Tab
  type_text 3; keys alt+r Tab
  type_text 1985
  month=$(field_text "$window" ${BG[month]})
  [ "$month" = 3 ] || x_session_fail "Alt+R in the month field left '$month' there, expected '3'"
  click "$window" ${BG[compute]}
  wait_until 1 has_window "$BOX" && x_session_fail "the compute button gave a box after Alt+R"
  result=$(field_text "$window" ${BG[result]})
  [ "$result" = "Петък" ] || x_session_fail "15 3 1985 gave '$result' after Alt+R, expected 'Петък'"
  click "$window" ${BG[exit]}
  expect_status 0 "the exit button"
  pass "Alt+R with a Latin layout types nothing into the Bulgarian window's fields"
}

scenario_empty_field_stops_with_1() {
  local window
  program_start "$PROGRAM"
  window=$(choose en) || exit 1
  enter 15 "" 1985
  keys alt+r
  local box
  box=$(wait_window "$BOX") || exit 1
  # A plain message, not the error box of a failed conversion.
  has_error_icon "$box" && x_session_fail "the empty-field box shows an error icon"
  activate "$box"
  keys Return
  expect_status 1 "an empty month field"
  pass "an empty month field shows a box and ends the program with status 1"
}

# kept_or_fitted WINDOW X Y: the window's frame lies on the screen, at X Y
# where it fits there, and otherwise moved just enough: each coordinate kept
# or the frame against the screen's edge on that side. At twice the scale a
# frame edge of an odd width in screen pixels is half a pixel of the
# program's, so kept and against the edge both allow one pixel of rounding.
kept_or_fitted() {
  local fx fy fw fh sw sh
  read -r fx fy fw fh <<<"$(frame "$1")"
  read -r sw sh <<<"$(xdo getdisplaygeometry)"
  near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] &&
    { near "$fx" "$2" || near $((fx + fw)) "$sw"; } &&
    { near "$fy" "$3" || near $((fy + fh)) "$sh"; }
}

# At twice the scale on a 1280x1024 screen the weekday and About windows'
# fixed places (in the program's own, scaled coordinates) would put parts of
# them off the screen. Clicks and places here are in screen pixels: twice
# the program's coordinates.
scenario_small_screen_at_twice_the_scale() {
  local lang chooser box window about title exit_button about_at x y
  x_session_stop
  X_SESSION_SCREEN=1280x1024x24 x_session_start
  export QT_SCALE_FACTOR=2
  for lang in en bg; do
    program_start "$PROGRAM"
    chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
    wait_until 3 kept_or_fitted "$chooser" 864 658 || x_session_fail "language window at $(frame "$chooser")"
    activate "$chooser"
    [ "$lang" = bg ] && keys Down
    read -r x y <<<"$LANGUAGE_OK"
    click "$chooser" $((x * 2)) $((y * 2))
    box=$(wait_window "$BOX") || exit 1
    answer_box "$box"
    if [ "$lang" = en ]; then
      title=$ENGLISH; read -r x y <<<"${EN[exit]}"; exit_button="$((x * 2)) $((y * 2))"
      window=$(wait_window "$title") || exit 1
      wait_until 3 kept_or_fitted "$window" 448 892 || x_session_fail "English window at $(frame "$window")"
      about_at="796 512"
    else
      title=$BULGARIAN; read -r x y <<<"${BG[exit]}"; exit_button="$((x * 2)) $((y * 2))"
      window=$(wait_window "$title") || exit 1
      wait_until 3 kept_or_fitted "$window" 1054 858 || x_session_fail "Bulgarian window at $(frame "$window")"
      about_at="794 510"
    fi
    activate "$window"
    keys alt+a
    about=$(wait_window "$([ "$lang" = en ] && echo "$ABOUT_EN" || echo "$ABOUT_BG")") || exit 1
    wait_until 3 kept_or_fitted "$about" $about_at || x_session_fail "About window at $(frame "$about")"
    read -r x y <<<"$ABOUT_CLOSE"
    activate "$about"
    click "$about" $((x * 2)) $((y * 2))
    activate "$window"
    click "$window" $exit_button
    expect_status 0 "the exit button"
  done
  unset QT_SCALE_FACTOR
  pass "at twice the scale on a 1280x1024 screen every window lies on the screen, moved no more than it must"
}

x_session_start
scenario_close_language_window
scenario_english_result_then_exit
scenario_bulgarian_result_and_about_windows
scenario_bulgarian_alt_r_types_nothing
scenario_empty_field_stops_with_1
scenario_small_screen_at_twice_the_scale
printf '%d checks passed\n' "$passed"
