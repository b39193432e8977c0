# shellcheck shell=bash
# Sourced after tests/x_session.sh: a private D-Bus session bus and, beside
# it, the accessibility bus that screen readers and programs meet on.
#
#   accessibility_bus_start   # exports DBUS_SESSION_BUS_ADDRESS; stopped on exit
#   ACCESSIBILITY_BUS_PIDS    # the buses' processes

ATSPI_BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

accessibility_bus_start() {
  local dir=$X_SESSION_DIR tool
  for tool in dbus-daemon dbus-send "$ATSPI_BUS_LAUNCHER"; do
    command -v "$tool" >/dev/null 2>&1 ||
      x_session_fail "missing $tool (bash scripts/test installs at-spi2-core and dbus-daemon)"
  done
  # Before the first bus starts: a bus that then fails its check is ended too.
  ACCESSIBILITY_BUS_PIDS=()
  trap 'accessibility_bus_stop; x_session_stop' EXIT
  # The desktop session's bus, private to this test.
  dbus-daemon --session --nofork --print-address=3 3>"$dir/bus" >"$dir/bus.log" 2>&1 &
  ACCESSIBILITY_BUS_PIDS+=($!)
  wait_until 10 test -s "$dir/bus" || x_session_fail "no D-Bus session bus: $(cat "$dir/bus.log")"
  session_bus_started "${ACCESSIBILITY_BUS_PIDS[-1]}" "$(head -n1 "$dir/bus")"

  "$ATSPI_BUS_LAUNCHER" --launch-immediately >"$dir/at-spi.log" 2>&1 &
  ACCESSIBILITY_BUS_PIDS+=($!)
  wait_until 10 accessibility_bus_up || x_session_fail "no accessibility bus: $(cat "$dir/at-spi.log")"
}

accessibility_bus_up() {
  timeout 2 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}

# Also ends the program, which would otherwise lose its buses under it.
accessibility_bus_stop() {
  program_kill
  end_processes "${ACCESSIBILITY_BUS_PIDS[@]}"
  ACCESSIBILITY_BUS_PIDS=()
}
