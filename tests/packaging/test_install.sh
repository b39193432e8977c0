#!/usr/bin/env bash
# Installs the build into a fresh prefix, other than the one it was
# configured for, checks that everything lands where the desktop looks for
# it, and starts the installed program the way a desktop menu does: from the
# user's home, far from the build tree.
#
#   test_install.sh BUILD-DIR CONFIGURED-DATA-DIR

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/program_windows.sh"

BUILD=${1:?usage: test_install.sh BUILD-DIR CONFIGURED-DATA-DIR}
CONFIGURED_DATA_DIR=${2:?usage: test_install.sh BUILD-DIR CONFIGURED-DATA-DIR}
APP_ID=com.travimex.Orvalen

x_session_start
PREFIX=$X_SESSION_DIR/prefix
# This install is no user's: its record for the uninstall target stays here.
export ORVALEN_INSTALL_RECORDS=$X_SESSION_DIR/install-records
"${CMAKE_COMMAND:-cmake}" --install "$BUILD" --prefix "$PREFIX" >"$X_SESSION_DIR/install.log" 2>&1 ||
  x_session_fail "cmake --install failed: $(cat "$X_SESSION_DIR/install.log")"

for file in bin/orvalen bin/orvalen-weekday; do
  [ -x "$PREFIX/$file" ] || x_session_fail "$file is not installed as a program"
done
for file in share/orvalen/cool.avi share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
            share/doc/orvalen/copyright; do
  [ -s "$PREFIX/$file" ] || x_session_fail "$file is not installed"
done
icons=("$PREFIX"/share/icons/hicolor/*x*/apps/$APP_ID.png)
[ -s "${icons[0]}" ] || x_session_fail "no icon under share/icons/hicolor"
for icon in "${icons[@]}"; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(timeout 10 identify -format '%m %wx%h' "$icon")" = "PNG $size" ] ||
    x_session_fail "$icon is not a $size PNG: $(identify "$icon")"
done
# The menu entry starts a program that is installed, with an icon that is.
grep -qx "Exec=orvalen" "$PREFIX/share/applications/$APP_ID.desktop" || x_session_fail "the menu entry does not start orvalen"
grep -qx "Icon=$APP_ID" "$PREFIX/share/applications/$APP_ID.desktop" || x_session_fail "the menu entry names another icon"
echo "PASS: programs, clip, menu entry, metainfo, licence and ${#icons[@]} icons installed"

# man and bash-completion find what the install brought when they look
# below the prefix, as they look below /usr/local/share and /usr/share (and
# bash-completion below ~/.local/share, the data folder of ~/.local).
for page in orvalen orvalen-weekday; do
  [ "$(man -M "$PREFIX/share/man" -w "$page" 2>/dev/null)" = "$PREFIX/share/man/man1/$page.1.gz" ] ||
    x_session_fail "man does not find $page(1) below the prefix"
done
if [ -r /usr/share/bash-completion/bash_completion ]; then
  completion=$(XDG_DATA_DIRS=$PREFIX/share bash -c 'source /usr/share/bash-completion/bash_completion &&
    __load_completion orvalen-weekday && complete -p orvalen-weekday' 2>&1)
  [[ $completion == *"orvalen-weekday"* ]] || x_session_fail "bash-completion does not load the installed completion: $completion"
  echo "PASS: man finds both pages, bash-completion the completion"
else
  echo "PASS: man finds both pages (bash-completion is not installed, so its loading is not tried)"
fi

[ "$("$PREFIX/bin/orvalen-weekday" 15 3 1985)" = Friday ] || x_session_fail "the installed orvalen-weekday does not answer"
echo "PASS: the installed orvalen-weekday runs"

# From the home folder there is no clip in the working directory, none
# beside the program: only the installed one can be found.
# A launcher that honours StartupNotify=true passes a startup id and shows
# a busy cursor until the program's first window ends the sequence.
timeout 20 xev -root -event property >"$X_SESSION_DIR/root-events.log" 2>&1 &
XEV_PID=$!
wait_until 5 grep -q . "$X_SESSION_DIR/root-events.log"
DESKTOP_STARTUP_ID=orvalen-install-test_TIME0 program_start "$PREFIX/bin/orvalen" "$HOME"
window=$(choose en) || exit 1
# The taskbar ties the windows to the menu entry by their class.
startup_class=$(sed -n 's/^StartupWMClass=//p' "$PREFIX/share/applications/$APP_ID.desktop")
window_class=$(timeout 5 xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ -n "$startup_class" ] && [ "$window_class" = "$startup_class" ] ||
  x_session_fail "the menu entry's StartupWMClass is '$startup_class', the windows' class '$window_class'"
grep -q "_NET_STARTUP_INFO_BEGIN" "$X_SESSION_DIR/root-events.log" ||
  x_session_fail "the program did not end its startup notification"
kill "$XEV_PID" 2>/dev/null
click "$window" ${EN[exit]}
program_wait_exit 10
[ "$PROGRAM_STATUS" -eq 0 ] || x_session_fail "the installed program ended with status $PROGRAM_STATUS"
echo "PASS: the installed program, started from the home folder, opens its clip, ends its startup notification and carries its menu entry's window class"

# The same start without the installed clip must show the clip error, or the
# check above proves nothing. A clip in the configured data folder (a real
# install on this machine) would be found instead, so the control needs none.
if [ -e "$CONFIGURED_DATA_DIR/cool.avi" ]; then
  echo "SKIP: $CONFIGURED_DATA_DIR/cool.avi exists, so a missing installed clip cannot be shown"
  exit 0
fi
rm "$PREFIX/share/orvalen/cool.avi"
program_start "$PREFIX/bin/orvalen" "$HOME"
press_ok en
box=$(wait_window "$BOX") || exit 1
has_error_icon "$box" || x_session_fail "without its clip the program showed no error box first"
answer_box "$box"
box=$(wait_window "$BOX") || exit 1
answer_box "$box"
window=$(wait_window "$ENGLISH") || exit 1
activate "$window"
click "$window" ${EN[exit]}
program_wait_exit 10
echo "PASS: without the installed clip the same start shows the clip error"
