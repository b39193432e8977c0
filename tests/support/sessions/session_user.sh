# shellcheck shell=bash
# Sourced by the compositor sessions (wayland_session.sh, gnome_session.sh):
# the user a session runs as. Compositors will not run as root: run by root
# (as CI does), the compositor and every client, the program too, run as an
# unprivileged user made for the tests (WAYLAND_TEST_USER, created when
# missing). Run by anyone else, everything runs as that user. The session
# names the function that fails the test in SESSION_FAIL. Both sessions copy
# and start the program for that user the same way (session_program_copy,
# session_program_start).

WAYLAND_TEST_USER=${WAYLAND_TEST_USER:-orvalen-test}

# Sets SESSION_UID and SESSION_GID.
session_user_ready() {
  if [ "$(id -u)" -ne 0 ]; then
    SESSION_UID=$(id -u) SESSION_GID=$(id -g)
    return
  fi
  if ! id -u "$WAYLAND_TEST_USER" >/dev/null 2>&1; then
    # Another test run may be making it at the same moment.
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$WAYLAND_TEST_USER" >/dev/null 2>&1 || id -u "$WAYLAND_TEST_USER" >/dev/null 2>&1 ||
      "$SESSION_FAIL" "cannot create the user $WAYLAND_TEST_USER for the compositor"
  fi
  SESSION_UID=$(id -u "$WAYLAND_TEST_USER") SESSION_GID=$(id -g "$WAYLAND_TEST_USER")
}

# as_session_user COMMAND...: runs COMMAND as the session's user, in the
# session's environment (it replaces the shell: use it in a subshell, or
# with exec).
as_session_user() {
  if [ "$(id -u)" -eq 0 ] && [ "$SESSION_UID" -ne 0 ]; then
    exec setpriv --reuid="$SESSION_UID" --regid="$SESSION_GID" --clear-groups -- "$@"
  fi
  exec "$@"
}
# session COMMAND...: runs a client of the session, with a time limit.
session() { (as_session_user timeout 10 "$@"); }

# session_program_copy BINARY FOLDER: copies the program and the clip beside
# it (cool.avi, as the build puts it) into FOLDER, once, for the session's
# user: the build folder may be closed to that user. A missing program or
# clip fails the test here, by name, rather than later as an error box.
session_program_copy() {
  local binary=$1 folder=$2 clip
  clip=$(dirname "$binary")/cool.avi
  [ -x "$folder/orvalen" ] && return 0
  if [ ! -f "$binary" ] || [ ! -x "$binary" ]; then
    "$SESSION_FAIL" "no program to run at $binary (build the orvalen target)"
  fi
  if [ ! -f "$clip" ]; then
    "$SESSION_FAIL" "no clip beside the program: $clip is missing (the build copies assets/cool.avi there)"
  fi
  if ! { mkdir -p "$folder" && cp "$binary" "$folder/orvalen" && cp "$clip" "$folder/cool.avi" &&
    chown -R "$SESSION_UID:$SESSION_GID" "$folder"; }; then
    "$SESSION_FAIL" "cannot copy the program and its clip into $folder"
  fi
}

# session_program_start FOLDER BINARY [NAME=VALUE...] [-- ARGUMENT...]:
# runs the program in the background as the session's user, from FOLDER,
# with those variables added and those arguments, its output in
# FOLDER/program.log; sets PROGRAM_PID. The program and its clip are copied
# into FOLDER/program first (session_program_copy).
session_program_start() {
  local folder=$1 copy=$1/program variables=()
  session_program_copy "$2" "$copy"
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    variables+=("$1")
    shift
  done
  [ $# -eq 0 ] || shift
  PROGRAM_PID=
  PROGRAM_STATUS=
  (cd "$folder" && as_session_user env "${variables[@]}" "$copy/orvalen" "$@") >"$folder/program.log" 2>&1 &
  PROGRAM_PID=$!
}
