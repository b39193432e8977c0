# shellcheck shell=bash
# Sourced by the Wayland whole-program test: a private headless sway, and
# bounded ways to wait for, find, focus, type into and read the program's
# windows there. Every wait has a limit, so a program that hangs fails the
# test instead of the test run.
#
#   source tests/wayland_session.sh
#   wayland_session_start      # wayland_session_stop runs on exit
#   program_start /path/to/orvalen
#   win=$(wait_window '^°Travimex°$')
#   keys -k Tab -k space
#
# sway will not run as root: run by root, the session runs as the test user
# (session_user.sh); the session's folder, with its runtime folder and a
# copy of the program, belongs to that user.

set -u

# shellcheck source=tests/support/sessions/program_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/program_process.sh"
SESSION_FAIL=wayland_session_fail

# shellcheck source=tests/support/sessions/session_user.sh
source "$(dirname "${BASH_SOURCE[0]}")/session_user.sh"

WAYLAND_SESSION_TOOLS=(sway swaymsg wtype wl-copy wl-paste grim jq setpriv convert)
APP_ID=com.travimex.Orvalen

wayland_session_fail() { session_fail_report "${WAYLAND_SESSION_DIR:-}" yes "$@"; }

wayland_session_check_tools() { session_check_tools "${WAYLAND_SESSION_TOOLS[@]}"; }

wayland_session_start() {
  wayland_session_check_tools
  session_user_ready
  WAYLAND_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-wayland.XXXXXX")
  session_processes_mark "$WAYLAND_SESSION_DIR"
  trap wayland_session_stop EXIT
  # Only this session's clients, and nothing of the user's own desktop.
  unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
  export HOME=$WAYLAND_SESSION_DIR/home XDG_CONFIG_HOME=$WAYLAND_SESSION_DIR/home/.config
  export XDG_CACHE_HOME=$WAYLAND_SESSION_DIR/home/.cache XDG_RUNTIME_DIR=$WAYLAND_SESSION_DIR/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # Wayland clients and Qt insist on a runtime folder of their own user's.
  chown -R "$SESSION_UID:$SESSION_GID" "$WAYLAND_SESSION_DIR"
  chmod 755 "$WAYLAND_SESSION_DIR"

  printf '%s\n' 'output * resolution 1024x768' 'xwayland disable' >"$WAYLAND_SESSION_DIR/sway.config"
  (export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
   as_session_user sway --config "$WAYLAND_SESSION_DIR/sway.config") >"$WAYLAND_SESSION_DIR/sway.log" 2>&1 &
  WAYLAND_SESSION_SWAY=$!
  wait_until 10 sway_sockets_ready || wayland_session_fail "sway did not start: $(tail -n 20 "$WAYLAND_SESSION_DIR/sway.log")"
  export WAYLAND_DISPLAY SWAYSOCK
  wait_until 5 sway_answers || wayland_session_fail "sway does not answer: $(tail -n 20 "$WAYLAND_SESSION_DIR/sway.log")"

  # The seat has no keyboard until a virtual one joins, and a client binds
  # a keyboard only where the seat has one when it starts: one wtype stays
  # for the whole session, typing nothing.
  (as_session_user wtype -s 3600000) >"$WAYLAND_SESSION_DIR/wtype.log" 2>&1 &
  WAYLAND_SESSION_KEYBOARD=$!
  wait_until 5 seat_has_keyboard || wayland_session_fail "no keyboard on the seat: $(cat "$WAYLAND_SESSION_DIR/wtype.log")"
}

sway_sockets_ready() {
  kill -0 "$WAYLAND_SESSION_SWAY" 2>/dev/null || return 1
  local socket ipc
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
  ipc=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n1)
  [ -n "$socket" ] && [ -n "$ipc" ] && WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
}
sway_answers() { session swaymsg -t get_version >/dev/null 2>&1; }
seat_has_keyboard() {
  session swaymsg -t get_seats | jq -e '[.[].devices[] | select(.type == "keyboard")] | length > 0' >/dev/null 2>&1
}

# Fails the test (status 1) where a process of the session outlives it.
wayland_session_stop() {
  session_stop "${WAYLAND_SESSION_DIR:-}" "${WAYLAND_SESSION_KEYBOARD:-}" "${WAYLAND_SESSION_SWAY:-}"
}

# program_start BINARY [NAME=VALUE...]: runs the program in the background,
# in a session that offers Wayland only, with those variables added
# (session_program_start). In a sanitizer build the program runs under
# ASan and UBSan as it is.
program_start() { session_program_start "$WAYLAND_SESSION_DIR" "$@"; }

# The running program's windows in sway's tree, one a line:
# ID<TAB>FOCUSED<TAB>APP-ID<TAB>TITLE.
program_windows() {
  program_running || return 0
  session swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$PROGRAM_PID" \
    '.. | objects | select(.pid? == $pid) | [.id, .focused, (.app_id // ""), (.name // "")] | @tsv'
}

# The ids of the program's windows whose title matches the regular expression.
windows_named() { program_windows | awk -F'\t' -v re="$1" '$4 ~ re { print $1 }'; }
has_window() { [ -n "$(windows_named "$1")" ]; }
no_window() { ! has_window "$1"; }
window_count() { windows_named "$1" | grep -c . ; }
window_focused() { program_windows | awk -F'\t' -v id="$1" '$1 == id && $2 == "true" { found = 1 } END { exit !found }'; }

# wait_window REGEX [SECONDS]: prints the id of the first matching window.
wait_window() {
  wait_until "${2:-30}" has_window "$1" ||
    wayland_session_fail "no window titled /$1/ appeared (open: $(window_titles))"
  windows_named "$1" | head -n1
}

# wait_no_window REGEX [SECONDS]
wait_no_window() {
  wait_until "${2:-15}" no_window "$1" || wayland_session_fail "a window titled /$1/ is still open"
}

window_titles() { program_windows | awk -F'\t' '{ printf "[%s] ", $4 }'; }

# focus WINDOW: gives the window the keyboard, as a click on it would.
focus() {
  session swaymsg "[con_id=$1] focus" >/dev/null
  wait_until 3 window_focused "$1" || wayland_session_fail "window $1 did not take the focus"
}

# keys WTYPE-ARGUMENTS...: key presses to the focused window, e.g.
# keys 1985 -k Tab -M alt r -m alt.
keys() { session wtype -d 20 "$@"; }

# field_text: the text of the focused edit, through the clipboard (select
# all, copy, read back). The clipboard holds a marker first, and is read
# until the copy has replaced it: on a busy machine the program may not
# have taken the keys yet when the clipboard is first read.
FIELD_TEXT_MARKER='(no copy yet)'
field_text() {
  printf '%s' "$FIELD_TEXT_MARKER" | session wl-copy
  wait_until 3 clipboard_holds_marker || wayland_session_fail "the clipboard does not take the marker"
  keys -M ctrl a c -m ctrl
  wait_until 3 clipboard_replaced
  clipboard_replaced && clipboard_text
}
clipboard_holds_marker() { [ "$(clipboard_text)" = "$FIELD_TEXT_MARKER" ]; }
clipboard_text() { session wl-paste --no-newline 2>/dev/null; }
clipboard_replaced() {
  local text
  text=$(clipboard_text) && [ "$text" != "$FIELD_TEXT_MARKER" ]
}

# client_origin WINDOW: "X Y" of the window's own area on the screen,
# inside the title bar and border sway draws.
client_origin() {
  session swaymsg -t get_tree | jq -r --argjson id "$1" \
    '.. | objects | select(.id? == $id) | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)"'
}

# screenshot FILE: the whole output as PNG.
screenshot() {
  session grim "$WAYLAND_SESSION_DIR/screen.png" || wayland_session_fail "grim took no screenshot"
  cp "$WAYLAND_SESSION_DIR/screen.png" "$1"
}

# colour_count FILE WIDTHxHEIGHT+X+Y COLOUR: pixels of that colour (#rrggbb)
# in that rectangle of a PNG.
colour_count() { convert "$1" -crop "$2" -depth 8 txt:- 2>/dev/null | grep -ic " $3 "; }
