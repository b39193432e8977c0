# shellcheck shell=bash
# What the program's windows are called, as regular expressions for the
# tests that find them by title, on X11 and on Wayland.

LANGUAGE_WINDOW='^°Travimex°$'
BOX='^orvalen$'   # the application title, from the program's file name
# The project's version, which the weekday windows' titles and greetings
# carry: the one of CMakeLists.txt's project().
ORVALEN_VERSION=$(sed -n 's/^project(Orvalen VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../../../CMakeLists.txt")
[ -n "$ORVALEN_VERSION" ] || { echo "window_names.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
ENGLISH="^Orvalen\\. Ver\\. ${ORVALEN_VERSION//./\\.}\$"
BULGARIAN="^Orvalen\\. Версия ${ORVALEN_VERSION//./\\.}\$"
ABOUT_EN='^About$'
ABOUT_BG='^°Travimex°$'
