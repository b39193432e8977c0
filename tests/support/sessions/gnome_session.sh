# shellcheck shell=bash
# Sourced by the GNOME whole-program test: GNOME's own compositor, mutter,
# headless on a virtual monitor with no GPU, on a D-Bus session of its own,
# with the XWayland it starts; a session that offers both a Wayland and an
# X display, as a GNOME desktop does. The program's windows there are X
# clients, so the X helpers of x_session.sh find, focus, type into and read
# them, on mutter's XWayland display.
#
#   source tests/gnome_session.sh
#   gnome_session_start        # sets DISPLAY, XAUTHORITY, WAYLAND_DISPLAY;
#                              # gnome_session_stop runs on exit
#   program_start /path/to/orvalen
#   win=$(wait_window '^°Travimex°$')
#
# mutter will not run as root: run by root, the session runs as the test
# user (session_user.sh); the session's folder, with its runtime folder and
# a copy of the program, belongs to that user. The X clients of the test
# run as the caller, with the X authority mutter wrote.

set -u

# shellcheck source=tests/support/sessions/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# shellcheck source=tests/support/sessions/session_user.sh
source "$(dirname "${BASH_SOURCE[0]}")/session_user.sh"
SESSION_FAIL=gnome_session_fail

GNOME_SESSION_TOOLS=(mutter Xwayland dbus-daemon setpriv xdotool xprop xwininfo xclip import convert)
GNOME_SESSION_SCREEN=1280x1024

gnome_session_fail() { session_fail_report "${GNOME_SESSION_DIR:-}" yes "$@"; }
# The X helpers fail the same way.
x_session_fail() { gnome_session_fail "$@"; }

gnome_session_check_tools() { session_check_tools "${GNOME_SESSION_TOOLS[@]}"; }

# mutter, run by a user, makes XWayland's socket only in a folder for X
# sockets that is root's and open to all, as systemd-tmpfiles makes it on a
# desktop; a bare machine may have none yet.
x11_socket_folder_ready() {
  local folder=/tmp/.X11-unix
  if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$folder" && chown root:root "$folder" && chmod 1777 "$folder"
  fi
  [ "$(stat -c '%u %a' "$folder" 2>/dev/null)" = "0 1777" ] ||
    gnome_session_fail "$folder must be root's with mode 1777 for mutter to start XWayland (it is: $(stat -c '%U %a' "$folder" 2>&1))"
}

gnome_session_start() {
  gnome_session_check_tools
  session_user_ready
  x11_socket_folder_ready
  GNOME_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-gnome.XXXXXX")
  X_SESSION_DIR=$GNOME_SESSION_DIR
  session_processes_mark "$GNOME_SESSION_DIR"
  trap gnome_session_stop EXIT
  # Only this session's clients, and nothing of the user's own desktop.
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
  export HOME=$GNOME_SESSION_DIR/home XDG_CONFIG_HOME=$GNOME_SESSION_DIR/home/.config
  export XDG_CACHE_HOME=$GNOME_SESSION_DIR/home/.cache XDG_RUNTIME_DIR=$GNOME_SESSION_DIR/runtime
  # mutter's settings come from a key file of the session's, not from a
  # dconf database. GNOME shows only a close button by default; here the
  # title bars offer minimize, maximize and close, as many users set them,
  # so the screens show which of them mutter grants each window.
  export GSETTINGS_BACKEND=keyfile
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '%s\n' '[org/gnome/desktop/wm/preferences]' "button-layout=':minimize,maximize,close'" \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  chmod 700 "$XDG_RUNTIME_DIR"
  chown -R "$SESSION_UID:$SESSION_GID" "$GNOME_SESSION_DIR"
  chmod 755 "$GNOME_SESSION_DIR"

  (as_session_user dbus-daemon --session --nofork --print-address=3 3>"$GNOME_SESSION_DIR/bus") \
    >"$GNOME_SESSION_DIR/dbus.log" 2>&1 &
  GNOME_SESSION_BUS=$!
  wait_until 10 test -s "$GNOME_SESSION_DIR/bus" ||
    gnome_session_fail "dbus-daemon did not start: $(cat "$GNOME_SESSION_DIR/dbus.log")"
  session_bus_started "$GNOME_SESSION_BUS" "$(head -n1 "$GNOME_SESSION_DIR/bus")"

  # mutter 43 starts XWayland at once (not on demand) and says on standard
  # error which displays it serves.
  (as_session_user mutter --headless --wayland --virtual-monitor "$GNOME_SESSION_SCREEN") \
    >"$GNOME_SESSION_DIR/mutter.log" 2>&1 &
  GNOME_SESSION_MUTTER=$!
  wait_until 30 mutter_displays_ready ||
    gnome_session_fail "mutter named no displays: $(tail -n 20 "$GNOME_SESSION_DIR/mutter.log")"
  export DISPLAY XAUTHORITY WAYLAND_DISPLAY
  wait_until 10 x_window_manager_answers ||
    gnome_session_fail "mutter does not manage XWayland's windows: $(tail -n 20 "$GNOME_SESSION_DIR/mutter.log")"
}

# Reads "Using public X11 display :N" and "Using Wayland display name 'NAME'"
# from mutter's log; XWayland's authority is in the runtime folder.
mutter_displays_ready() {
  kill -0 "$GNOME_SESSION_MUTTER" 2>/dev/null || return 1
  local log=$GNOME_SESSION_DIR/mutter.log
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n1)
  WAYLAND_DISPLAY=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$log" | head -n1)
  XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
  [ -n "$DISPLAY" ] && [ -n "$WAYLAND_DISPLAY" ] && [ -n "$XAUTHORITY" ] &&
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]
}
x_window_manager_answers() { timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Fails the test (status 1) where a process of the session outlives it.
gnome_session_stop() {
  session_stop "${GNOME_SESSION_DIR:-}" "${GNOME_SESSION_MUTTER:-}" "${GNOME_SESSION_BUS:-}"
}

# program_start BINARY [ARGUMENT...]: runs the program in the background as
# a desktop starts it, with both WAYLAND_DISPLAY and DISPLAY set and no
# platform named (session_program_start). In a sanitizer build the program
# runs under ASan and UBSan, without the leak check at exit, as on X (see
# x_session.sh).
program_start() {
  local binary=$1
  shift
  session_program_start "$GNOME_SESSION_DIR" "$binary" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" -- "$@"
}

# allowed_buttons WINDOW: the title-bar buttons mutter allows the window,
# from _NET_WM_ACTION_CLOSE, _MINIMIZE and _MAXIMIZE_HORZ, sorted and on one
# line ("close maximize minimize"; empty for none).
allowed_buttons() {
  timeout 5 xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -o '_NET_WM_ACTION_[A-Z_]*' |
    sed -n 's/^_NET_WM_ACTION_CLOSE$/close/p; s/^_NET_WM_ACTION_MINIMIZE$/minimize/p; s/^_NET_WM_ACTION_MAXIMIZE_HORZ$/maximize/p' |
    sort | paste -sd' ' -
}

# outer_place WINDOW: "X Y" of the window with the frame mutter draws: its
# client area's origin less the frame's left and top (_NET_FRAME_EXTENTS).
outer_place() {
  local extents
  extents=$(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '= [0-9, ]*$')
  [ -n "$extents" ] || return 1
  frame "$1" | awk '{ print $1, $2 }'
}

# frame_parent WINDOW: the window mutter put the client into, whose
# geometry includes the frame's invisible resize border.
frame_parent() {
  timeout 5 xwininfo -id "$1" -children | awk '/Parent window id/ { print $4 }'
}

# frame_report WINDOW: what the frame's place was worked out from, for a
# failure's message: the client area's origin, _NET_FRAME_EXTENTS, and the
# frame_parent's place and size.
frame_report() {
  printf 'client at %s, _NET_FRAME_EXTENTS %s, frame window at %s' \
    "$(origin "$1")" "$(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' || echo none)" \
    "$(frame "$(frame_parent "$1")")"
}

# focus WINDOW: gives the window the keyboard, unless it has it already.
focus() {
  wait_until 2 window_focused "$1" && return
  activate "$1"
}

# focused_field_text: the text of the focused edit, through the clipboard
# (select all, copy, read back), by keyboard alone. The clipboard holds a
# marker first, and is read until the copy has replaced it.
focused_field_text() {
  printf '%s' "$FIELD_TEXT_MARKER" | timeout 3 xclip -i -selection clipboard 2>/dev/null
  keys ctrl+a ctrl+c
  wait_until 3 clipboard_replaced
  clipboard_replaced && printf '%s' "$(clipboard_text)"
}

# screenshot FILE: the screen as the user sees the program. XWayland keeps
# no picture of its root window, so each of the program's windows is taken
# with the frame mutter draws on it (less the frame's invisible resize
# border), from the bottom of mutter's stacking order up, and laid at its
# place on a screen-sized background.
screenshot() {
  local layers=() id pid parent px py x y w h n=0
  for id in $(timeout 5 xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
    pid=$(timeout 5 xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -o '[0-9]*$')
    [ "$pid" = "$PROGRAM_PID" ] || continue
    parent=$(frame_parent "$id")
    read -r px py <<<"$(origin "$parent")"
    read -r x y w h <<<"$(frame "$id")"
    n=$((n + 1))
    timeout 10 import -window "$parent" -crop "${w}x${h}+$((x - px))+$((y - py))" +repage \
      "$GNOME_SESSION_DIR/layer-$n.png" || gnome_session_fail "no picture of window $id"
    layers+=("$GNOME_SESSION_DIR/layer-$n.png" -geometry "+$x+$y" -composite)
  done
  convert -size "$GNOME_SESSION_SCREEN" xc:'#3d3846' "${layers[@]}" "$1" ||
    gnome_session_fail "the screenshot could not be put together"
}
