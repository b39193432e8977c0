#!/bin/bash
# The title-bar probe on a private X server with its window manager, as the
# program's windows meet one on a desktop.
#   qtfault_title_bar.sh PROBE
set -u
# shellcheck source=tests/support/sessions/x_session.sh
source "$(dirname "$0")/../support/sessions/x_session.sh"
x_session_start
QT_QPA_PLATFORM=xcb timeout 60 "$1" || x_session_fail "the title-bar probe failed (status $?)"
