#!/usr/bin/env bash
# The program's first window paints without loading any image-format plugin
# (nor libjpeg, which the JPEG one brings), offscreen and on X. The JPEG
# plugin and libjpeg are loaded afterwards, while the user chooses a
# language, so that the About window's logo does not wait for them; no other
# image plugin is loaded at all, as no window reads any other format. The
# dynamic loader names every library it loads (LD_DEBUG=files); a preloaded
# marker writes a line between them once the first window has painted and
# flushed.
#
#   test_first_paint.sh /path/to/orvalen /path/to/libfirst-paint-marker.so

source "$(dirname "${BASH_SOURCE[0]}")/../../support/sessions/x_session.sh"

PROGRAM=$(realpath "${1:?usage: test_first_paint.sh PROGRAM MARKER}")
MARKER=$(realpath "${2:?usage: test_first_paint.sh PROGRAM MARKER}")
MARK='orvalen-test: first window painted and flushed'
IMAGE_LIBRARIES='/imageformats/|libjpeg\.so'
# The loader's line for each library it loads, whether opened by the program
# or needed by another: "file=NAME [0];  needed by ..." and so on.
LOADED='s/^.*file=\([^ ]*\) \[[0-9]*\];  \(needed\|dynamically loaded\) by.*/\1/p'

# Loaded libraries, one a line, up to the mark or after it.
loaded_before_mark() { sed -n "/$MARK/q; $LOADED" "$1"; }
loaded_after_mark() { sed -n "/$MARK/,\$ $LOADED" "$1"; }
marked() { grep -qF "$MARK" "$1"; }
jpeg_reader_loaded_after_mark() {
  loaded_after_mark "$1" | grep -q '/imageformats/libqjpeg\.so' && loaded_after_mark "$1" | grep -qE 'libjpeg\.so'
}

# first_paint PLATFORM: one start of the program there.
first_paint() {
  local platform=$1 log=$X_SESSION_DIR/ld-$1.log
  # The sanitizer build's runtime would otherwise insist on coming first.
  QT_QPA_PLATFORM=$platform LD_DEBUG=files LD_PRELOAD=$MARKER \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
    "$PROGRAM" 2>"$log" &
  PROGRAM_PID=$!
  wait_until 30 marked "$log" || x_session_fail "$platform: the first window never painted: $(tail -n 5 "$log")"

  local early
  early=$(loaded_before_mark "$log" | grep -E "$IMAGE_LIBRARIES")
  [ -z "$early" ] || x_session_fail "$platform: loaded before the first paint: $(echo $early)"
  [ "$(loaded_before_mark "$log" | wc -l)" -gt 0 ] ||
    x_session_fail "$platform: no library seen loading before the first paint (is LD_DEBUG working?)"
  wait_until 30 jpeg_reader_loaded_after_mark "$log" ||
    x_session_fail "$platform: the JPEG plugin and libjpeg were not loaded after the first paint either"
  program_kill

  local others
  others=$(loaded_after_mark "$log" | grep -E '/imageformats/' | grep -v '/imageformats/libqjpeg\.so')
  [ -z "$others" ] || x_session_fail "$platform: image plugins loaded besides the JPEG one: $(echo $others)"
  pass "$platform: the first paint loads no image plugin; the JPEG one alone loads once the window is up"
}

x_session_start
first_paint offscreen
first_paint xcb
printf '%d checks passed\n' "$passed"
