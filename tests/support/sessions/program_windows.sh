# shellcheck shell=bash
# Sourced by the whole-program tests and scripts/screenshots: what the
# program's windows are called, where their controls sit, and how a user
# gets from the language window to a weekday window.

# shellcheck source=tests/support/sessions/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
export LC_ALL=C.UTF-8

# shellcheck source=tests/support/sessions/window_names.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_names.sh"

# Control centres inside each language's client area (its panel's offset
# added), and the gauge's rectangle for ImageMagick.
declare -A EN=([day]="28 36" [month]="68 36" [year]="120 36" [result]="206 36" [compute]="206 68" [exit]="290 68" [about]="290 36"
               [gauge]="143x20+10+89")
declare -A BG=([day]="30 33" [month]="70 33" [year]="122 33" [result]="208 33" [compute]="208 65" [exit]="296 65" [about]="296 33"
               [gauge]="143x20+12+86")
ABOUT_CLOSE="140 180"
LANGUAGE_OK="128 44"

# An error box shows the style's red error icon; the other boxes no icon.
has_error_icon() {
  local reds
  reds=$(timeout 10 import -window "$1" -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
  [ "$reds" -gt 20 ]
}

# press_ok en|bg: picks the language (Down for Bulgarian) and presses OK.
press_ok() {
  local chooser
  chooser=$(wait_window "$LANGUAGE_WINDOW") || exit 1
  activate "$chooser"
  [ "$1" = bg ] && keys Down
  click "$chooser" $LANGUAGE_OK
}

# answer_box BOX: OK on a message box, which then must be gone.
answer_box() {
  activate "$1"
  keys Return
  wait_until 5 no_window_id "$1" || x_session_fail "the box did not close"
}
no_window_id() { ! windows_named . | grep -qx "$1"; }

# choose en|bg: presses OK for that language and answers the one box that
# follows, the greeting; prints the weekday window's id.
choose() {
  local title=$ENGLISH box window
  [ "$1" = bg ] && title=$BULGARIAN
  press_ok "$1"
  box=$(wait_window "$BOX") || exit 1
  # The greeting comes first: neither the language window nor the weekday
  # window is on screen while it is.
  has_window "$LANGUAGE_WINDOW" && x_session_fail "the language window is still shown over the greeting"
  has_window "$title" && x_session_fail "the weekday window is shown before its greeting was answered"
  has_error_icon "$box" && x_session_fail "the first box after OK is an error box (clip not found?)"
  answer_box "$box"
  # The window shows once the greeting is gone.
  window=$(wait_window "$title") || exit 1
  # One box only: a clip error would have come before the greeting.
  has_window "$BOX" && x_session_fail "another box followed the greeting"
  activate "$window"
  printf '%s\n' "$window"
}

# enter DAY MONTH YEAR: the three fields, from the focused day field.
enter() {
  type_text "$1"; keys Tab
  type_text "$2"; keys Tab
  type_text "$3"
}
