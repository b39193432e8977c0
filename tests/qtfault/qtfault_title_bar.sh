#!/bin/bash
# The title-bar probe on a private X server with its window manager, as the
# program's windows meet one on a desktop.
#   qtfault_title_bar.sh PROBE
set -u
# shellcheck source=tests/support/sessions/x_session.sh
source "$(dirname "$0")/../support/sessions/x_session.sh"
x_session_start
# In a sanitizer build without the leak check at exit, as the program runs in
# the X sessions (x_session.sh's program_start): Qt on X leaves what libdbus
# allocated for its theme, which is neither the probe's nor the program's.
QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 60 "$1" ||
  x_session_fail "the title-bar probe failed (status $?)"
