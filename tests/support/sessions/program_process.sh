# shellcheck shell=bash
# Sourced by the session helpers (x_session.sh, wayland_session.sh): waiting
# with a limit, the program's process once a session has started it in the
# background (PROGRAM_PID), and the count of checks passed. The session names the function that fails
# the test, with its own account of what was on screen, in SESSION_FAIL.
# They hold under `set -e` too (scripts/screenshots runs so): a command that
# may fail by design is tested or followed by `|| true`.

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS.
wait_until() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# program_log_unexplained FILE: what the program wrote to standard error,
# less the lines Qt 6.8 writes on its own account that the program cannot
# silence (see docs/DEVELOPING.md, "Qt's own lines on standard error"), each
# named in full; anything else is the program's and is printed.
QT_OWN_LINES=(
  # Qt's Wayland plugin, for a virtual keyboard (wtype's) whose keymap sway
  # 1.10 gives as "no keymap".
  'qt.qpa.wayland: unknown keymap format: 0'
  # Qt's AT-SPI bridge, for the window events Orca 48 subscribes to.
  'qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:"'
  # Qt's AT-SPI bridge (6.11), which lists GetApplicationBusAddress among
  # its methods but answers it with this line: libatspi 2.62 (Debian 14),
  # under Orca 51, asks each application for its own bus.
  'qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress" "/org/a11y/atspi/accessible/root"'
)
program_log_unexplained() {
  grep -vxF "${QT_OWN_LINES[@]/#/-e}" "$1" 2>/dev/null
  return 0
}

# session_fail_report DIR LIST_WINDOWS MESSAGE...: fails the test with
# MESSAGE, the program's visible windows (LIST_WINDOWS yes) and what the
# program wrote to DIR/program.log.
session_fail_report() {
  local dir=$1 list_windows=$2
  shift 2
  printf 'FAIL: %s\n' "$*" >&2
  [ "$list_windows" != yes ] || printf -- '--- windows: %s\n' "$(window_titles 2>/dev/null)" >&2
  if [ -s "${dir:-/nonexistent}/program.log" ]; then
    printf -- '--- program output:\n' >&2
    cat "$dir/program.log" >&2
  fi
  exit 1
}

# session_check_tools TOOL...: fails the test, naming every missing tool.
session_check_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] ||
    "$SESSION_FAIL" "missing tools: ${missing[*]} (scripts/common.sh lists their packages; bash scripts/test installs them)"
}

program_running() { [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# program_wait_exit SECONDS: sets PROGRAM_STATUS; fails if it does not end.
program_wait_exit() {
  local pid=$PROGRAM_PID
  wait_until "$1" program_ended || "$SESSION_FAIL" "the program did not end within $1 s"
  PROGRAM_STATUS=0
  wait "$pid" || PROGRAM_STATUS=$?
  PROGRAM_PID=
}

program_kill() {
  if program_running; then
    kill "$PROGRAM_PID" 2>/dev/null || true
    wait_until 3 program_ended || kill -9 "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
  fi
  PROGRAM_PID=
}

# pass WHAT: one check passed; the count is in $passed.
passed=0
pass() { passed=$((passed + 1)); printf 'PASS: %s\n' "$1"; }
