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

# Every session's stop ends the program first: the buses are checked then,
# while a bus the program autolaunched still runs.
program_kill() {
  session_buses_check
  [ -z "${PROGRAM_PID:-}" ] || end_processes "$PROGRAM_PID"
  PROGRAM_PID=
}

# session_stop DIR PID...: a session's end, the same for each: the program
# first (program_kill), then the processes the session started, in the
# order given (empty ones skipped), then whatever else carries its mark;
# DIR, the session's folder, goes last. Fails the test (status 1) where a
# process of the session outlived that.
session_stop() {
  local dir=$1 outlived=0 pid
  shift
  program_kill
  for pid in "$@"; do
    [ -z "$pid" ] || end_processes "$pid"
  done
  session_processes_end || outlived=1
  [ -z "$dir" ] || rm -rf "$dir"
  [ "$outlived" -eq 0 ] || exit 1
}

# process_running PID: true while the process runs; one that has ended but
# is not yet reaped (a zombie) has ended.
# process_status PID: the fields of /proc/PID/stat after the command's
# name (state, parent, ...); false where there is no such process.
process_status() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  printf '%s\n' "${stat##*) }"
}
process_running() {
  local stat
  stat=$(process_status "$1") || return 1
  [ "${stat%% *}" != Z ]
}
processes_ended() {
  local pid
  for pid in "$@"; do
    ! process_running "$pid" || return 1
  done
}

# end_processes PID...: TERM, five seconds to end, then KILL for those still
# running, named on standard error; the shell's own children among them are
# reaped.
end_processes() {
  [ $# -gt 0 ] || return 0
  kill "$@" 2>/dev/null || true
  if ! wait_until 5 processes_ended "$@"; then
    printf 'NOTE: still running 5 s after TERM, so killed: %s\n' "$(processes_described "$@")" >&2
    kill -9 "$@" 2>/dev/null || true
    wait_until 2 processes_ended "$@" || true
  fi
  local pid
  for pid in "$@"; do
    process_running "$pid" || wait "$pid" 2>/dev/null || true
  done
}

# processes_described PID...: each running one's pid and command line, on one line.
processes_described() {
  local pid
  for pid in "$@"; do
    process_running "$pid" && printf '[%s %s] ' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-120)"
  done
  return 0
}

# A session marks its environment before it starts anything
# (session_processes_mark DIR), so that every process it starts, and every
# process those start in turn, carries the mark: also those that leave the
# process tree, as a daemon does (the speech-dispatcher Orca spawns), which
# no list of the session's own children would name.
SESSION_MARK=
session_processes_mark() {
  SESSION_MARK=$1
  export ORVALEN_SESSION=$1
  session_bus_none
}

# A session has no D-Bus session bus until it starts one of its own. The
# address "disabled:" is one that libdbus cannot connect to, so no client
# of the session reaches the caller's desktop bus, neither the one named in
# DBUS_SESSION_BUS_ADDRESS nor the one at $XDG_RUNTIME_DIR/bus, nor
# autolaunches a bus (dbus-launch, where dbus-x11 is installed). Nor does
# Qt take an accessibility bus the caller names.
SESSION_BUS_PIDS=()
SESSION_BUS_ADDRESSES=()
declare -A SESSION_FOREIGN_BUSES=()
session_bus_none() {
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  unset AT_SPI_BUS_ADDRESS
  SESSION_BUS_PIDS=()
  SESSION_BUS_ADDRESSES=(disabled:)
  SESSION_FOREIGN_BUSES=()
}

# session_bus_started PID ADDRESS: the session started a bus of its own,
# running as PID; its clients use it from now on.
session_bus_started() {
  SESSION_BUS_PIDS+=("$1")
  SESSION_BUS_ADDRESSES+=("$2")
  export DBUS_SESSION_BUS_ADDRESS=$2
}

# session_buses_check: notes the session's processes that are a bus it did
# not start: dbus-launch, which libdbus runs to autolaunch a bus where a
# client finds none named, and any session bus (a dbus-daemon other than
# an accessibility bus) not the session's own. A bus's own processes are
# its: the copy of itself that watches a service it started on demand. An
# accessibility bus is started on demand by at-spi's launcher for
# whichever session bus asked for it, through whichever process: it is the
# session's own where every session bus is. The session's end fails the
# test for what it noted.
session_bus_pid() { [[ " ${SESSION_BUS_PIDS[*]} " == *" $1 "* ]]; }
process_parent() {
  local fields
  read -ra fields <<<"$(process_status "$1")" && echo "${fields[1]:-}"
}
session_buses_check() {
  local pid command
  for pid in $(session_processes_named dbus-launch); do
    SESSION_FOREIGN_BUSES[$pid]=$(processes_described "$pid")
  done
  for pid in $(session_processes_named dbus-daemon); do
    session_bus_pid "$pid" && continue
    session_bus_pid "$(process_parent "$pid")" && continue
    command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
    [[ "$command" == *" --config-file="*"/at-spi2/accessibility.conf "* ]] && continue
    SESSION_FOREIGN_BUSES[$pid]=$(processes_described "$pid")
  done
}

# The pids of the running processes that carry the mark, one a line. The
# search runs without the mark, so that it does not find itself.
session_processes() {
  [ -n "$SESSION_MARK" ] || return 0
  (
    export -n ORVALEN_SESSION
    grep -lzxF -- "ORVALEN_SESSION=$SESSION_MARK" /proc/[0-9]*/environ 2>/dev/null |
      sed 's#^/proc/\([0-9]*\)/environ$#\1#'
  ) || true
}

# session_processes_named NAME: those of them that run the program NAME.
session_processes_named() {
  local pid command
  for pid in $(session_processes); do
    { read -r -d '' command <"/proc/$pid/cmdline"; } 2>/dev/null || true
    [ "${command##*/}" != "$1" ] || echo "$pid"
  done
}

# session_processes_end: once the session has ended what it knows it
# started, ends whatever else carries its mark (naming it: processes the
# session did not know of), and fails (status 1, naming them) where any
# process of the session outlived that, which it then ends too.
session_processes_end() {
  local pids left status=0
  # Nothing started from here on is the session's.
  export -n ORVALEN_SESSION
  session_buses_check
  if [ ${#SESSION_FOREIGN_BUSES[@]} -gt 0 ]; then
    printf 'FAIL: the session met a D-Bus bus it did not start: %s\n' "${SESSION_FOREIGN_BUSES[*]}" >&2
    status=1
  fi
  if [[ " ${SESSION_BUS_ADDRESSES[*]} " != *" ${DBUS_SESSION_BUS_ADDRESS:-} "* ]]; then
    printf "FAIL: the session's clients were given a D-Bus bus it did not start: %s\n" \
      "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-(unset)}" >&2
    status=1
  fi
  pids=$(session_processes)
  # shellcheck disable=SC2086 # one pid a word
  [ -z "$pids" ] || printf 'NOTE: ended with the session: %s\n' "$(processes_described $pids)" >&2
  # shellcheck disable=SC2086
  end_processes $pids
  left=$(session_processes)
  SESSION_MARK=
  [ -z "$left" ] && return "$status"
  # shellcheck disable=SC2086
  printf 'FAIL: the session ended, yet these of its processes still ran: %s\n' "$(processes_described $left)" >&2
  # shellcheck disable=SC2086
  end_processes $left
  return 1
}

# pass WHAT: one check passed; the count is in $passed.
passed=0
pass() { passed=$((passed + 1)); printf 'PASS: %s\n' "$1"; }
