# shellcheck shell=bash
# Sourced by the whole-program tests and scripts/screenshots: a private X
# server with a small window manager, and bounded ways to wait for, find,
# click, type into and read the program's windows. Every wait has a limit,
# so a program that hangs fails the test instead of the test run.
#
#   source tests/x_session.sh
#   x_session_start            # sets DISPLAY; x_session_stop runs on exit
#                              # (screen size from X_SESSION_SCREEN, e.g. 1280x1024x24)
#   program_start /path/to/orvalen [working-dir]
#   win=$(wait_window '^°Travimex°$')
#   click "$win" 128 44

set -u

# shellcheck source=tests/support/sessions/program_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/program_process.sh"
SESSION_FAIL=x_session_fail

X_SESSION_TOOLS=(Xvfb xdotool icewm wmctrl xclip xwininfo xprop xev import identify)

x_session_fail() { session_fail_report "${X_SESSION_DIR:-}" no "$@"; }

x_session_check_tools() { session_check_tools "${X_SESSION_TOOLS[@]}"; }

# X clients get a few seconds each; none of them should block longer.
xdo() { timeout 5 xdotool "$@"; }

x_session_start() {
  x_session_check_tools
  X_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-x.XXXXXX")
  session_processes_mark "$X_SESSION_DIR"
  trap x_session_stop EXIT
  # Only this session's clients, and nothing of the user's own desktop: no
  # client (Orca's toolkit, say) goes to the user's Wayland compositor.
  unset WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK XAUTHORITY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
  # The window manager and the program keep nothing in the user's home.
  export HOME=$X_SESSION_DIR/home XDG_CONFIG_HOME=$X_SESSION_DIR/home/.config
  export XDG_CACHE_HOME=$X_SESSION_DIR/home/.cache XDG_RUNTIME_DIR=$X_SESSION_DIR/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

  # The server picks a free display itself and writes its number to fd 3.
  # Servers started by others at the same moment can take that display
  # first; then this one gives up, and another try picks another number.
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client connecting during that reset is turned away. -ardelay: a
  # key a test holds down (the screen reader's review keys, until Orca has
  # answered) does not repeat.
  local attempt display
  for attempt in 1 2 3; do
    : >"$X_SESSION_DIR/display"
    Xvfb -displayfd 3 -screen 0 "${X_SESSION_SCREEN:-1024x768x24}" -nolisten tcp -noreset -ardelay 60000 3>"$X_SESSION_DIR/display" \
      >"$X_SESSION_DIR/xvfb.log" 2>&1 &
    X_SESSION_XVFB=$!
    if wait_until 10 test -s "$X_SESSION_DIR/display"; then
      display=$(head -n1 "$X_SESSION_DIR/display")
      export DISPLAY=:$display
      wait_until 5 x_server_answers && break
    fi
    end_processes "$X_SESSION_XVFB"
    X_SESSION_XVFB=
  done
  [ -n "$X_SESSION_XVFB" ] || x_session_fail "Xvfb did not start in $attempt tries: $(cat "$X_SESSION_DIR/xvfb.log")"

  # A window manager gives the windows title bars and turns a close request
  # (wmctrl -c) into the WM_DELETE_WINDOW message a user's close box sends.
  # IceWM draws only the title-bar buttons a window allows, as desktops do;
  # here menu, minimize, maximize and close, over its theme's choice, and no
  # task bar.
  mkdir -p "$HOME/.icewm"
  printf '%s\n' 'TitleButtonsLeft="s"' 'TitleButtonsRight="xmi"' 'ShowTaskBar=0' >"$HOME/.icewm/prefoverride"
  ICEWM_PRIVCFG=$HOME/.icewm icewm >"$X_SESSION_DIR/wm.log" 2>&1 &
  X_SESSION_WM=$!
  wait_until 10 wm_running || x_session_fail "icewm did not start: $(cat "$X_SESSION_DIR/wm.log")"
  unset QT_QPA_PLATFORM
}

x_server_answers() { kill -0 "$X_SESSION_XVFB" 2>/dev/null && timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1; }
wm_running() { timeout 2 wmctrl -m >/dev/null 2>&1; }

# Fails the test (status 1) where a process of the session outlives it.
x_session_stop() {
  local outlived=0
  program_kill
  [ -z "${X_SESSION_WM:-}" ] || end_processes "$X_SESSION_WM"
  [ -z "${X_SESSION_XVFB:-}" ] || end_processes "$X_SESSION_XVFB"
  X_SESSION_WM=
  X_SESSION_XVFB=
  session_processes_end || outlived=1
  # ORVALEN_KEEP_SESSION=1 keeps the folder (logs, screens) to look at.
  if [ -n "${ORVALEN_KEEP_SESSION:-}" ]; then
    [ -n "${X_SESSION_DIR:-}" ] && echo "NOTE: the session's folder is kept: $X_SESSION_DIR"
  else
    [ -n "${X_SESSION_DIR:-}" ] && rm -rf "$X_SESSION_DIR"
  fi
  X_SESSION_DIR=
  [ "$outlived" -eq 0 ] || exit 1
}

# program_start BINARY [WORKING-DIR [ARGUMENT...]]: runs the program in the
# background (an empty WORKING-DIR is the session's folder).
# In a sanitizer build the program still runs under ASan and UBSan, but
# without the leak check at exit: LeakSanitizer's own tracer now and then
# crashes while a Qt program on X shuts down ("Tracer caught signal 11"),
# which would fail the test with status 1 that says nothing of the program.
# The windows' leaks are checked in the in-process window tests instead.
program_start() {
  PROGRAM_PID=
  PROGRAM_STATUS=
  local program=$1 dir=${2:-$X_SESSION_DIR}
  shift $(($# < 2 ? $# : 2))
  (cd "$dir" &&
    exec env QT_QPA_PLATFORM=xcb \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" "$@") \
    >"$X_SESSION_DIR/program.log" 2>&1 &
  PROGRAM_PID=$!
}

# The running program's visible windows whose title matches the regular
# expression, one id a line (the window manager's own windows have names too).
windows_named() {
  program_running && xdo search --all --onlyvisible --pid "$PROGRAM_PID" --name "$1" 2>/dev/null
}
has_window() { [ -n "$(windows_named "$1")" ]; }
no_window() { ! has_window "$1"; }
window_count() { windows_named "$1" | grep -c . ; }

# wait_window REGEX [SECONDS]: prints the id of the first matching window.
# The id printed is the one found by the search that succeeded: a second
# search could come while the window manager has the window unmapped for a
# moment.
first_window_named() { FOUND_WINDOW=$(windows_named "$1" | head -n1); [ -n "$FOUND_WINDOW" ]; }
wait_window() {
  wait_until "${2:-30}" first_window_named "$1" ||
    x_session_fail "no window titled /$1/ appeared (open: $(window_titles))"
  printf '%s\n' "$FOUND_WINDOW"
}

# wait_no_window REGEX [SECONDS]
wait_no_window() {
  wait_until "${2:-15}" no_window "$1" ||
    x_session_fail "a window titled /$1/ is still open"
}

# The titles of the running program's visible windows, each in brackets.
window_titles() {
  local id
  program_running || return 0
  for id in $(xdo search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
    printf '[%s] ' "$(xdo getwindowname "$id")"
  done
}

# click WINDOW X Y: a left click at a point of the window's client area.
click() { xdo mousemove --window "$1" "$2" "$3" click 1; }

# keys KEY...: key presses to the focused window.
keys() { xdo key --delay 20 "$@"; }
type_text() { xdo type --delay 20 "$1"; }

# activate WINDOW: raises the window and waits until it holds the keyboard,
# as a person waits to see it focused before typing. The window manager
# names the window active (what --sync waits for) before the X server has
# moved the input focus to it; a key pressed in between goes to the window
# that had the focus, most often the one just closed or the box above.
activate() {
  xdo windowactivate --sync "$1" >/dev/null
  wait_until 10 window_focused "$1" ||
    "$SESSION_FAIL" "window $1 did not take the keyboard focus (it is on $(xdo getwindowfocus 2>/dev/null || echo nothing))"
}
window_focused() { [ "$(xdo getwindowfocus 2>/dev/null)" = "$1" ]; }

# field_text WINDOW X Y: the text of the edit at that point, through the
# clipboard (select all, copy, read back). The clipboard holds a marker
# first, and is read until the copy has replaced it: on a busy machine the
# program may not have taken the keys yet when the clipboard is first read.
FIELD_TEXT_MARKER='(no copy yet)'
field_text() {
  printf '%s' "$FIELD_TEXT_MARKER" | timeout 3 xclip -i -selection clipboard 2>/dev/null
  click "$1" "$2" "$3"
  keys ctrl+a ctrl+c
  wait_until 3 clipboard_replaced
  clipboard_replaced && printf '%s' "$(clipboard_text)"
}
clipboard_text() { timeout 3 xclip -o -selection clipboard 2>/dev/null; }
clipboard_replaced() { [ "$(clipboard_text)" != "$FIELD_TEXT_MARKER" ]; }

# colour_count WINDOW WIDTHxHEIGHT+X+Y COLOUR: pixels of that colour
# (#rrggbb) in the rectangle of the window.
colour_count() {
  timeout 10 import -window "$1" -crop "$2" -depth 8 txt:- 2>/dev/null | grep -ic " $3 "
}

# frame WINDOW: "X Y WIDTH HEIGHT" of the window with the frame the window
# manager drew around it.
frame() {
  local extents
  extents=$(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
  [ -n "$extents" ] || extents=0,0,0,0
  timeout 5 xwininfo -id "$1" | awk -v e="$extents" '
    BEGIN { split(e, m, ",") }   # left, right, top, bottom
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4] }'
}

# origin WINDOW: "X Y" of the window's client area on the screen.
origin() {
  timeout 5 xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}
