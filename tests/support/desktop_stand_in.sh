#!/usr/bin/env bash
# Runs a command as if from inside a user's desktop session, and fails where
# anything the command started reached that desktop. The stand-in desktop
# has what a real one puts in the environment: a D-Bus session bus
# (DBUS_SESSION_BUS_ADDRESS), an X server (DISPLAY) and a Wayland socket
# (WAYLAND_DISPLAY, in XDG_RUNTIME_DIR). Each counts who connects to it:
# the bus by the names it hands out, the X server by its audit log, the
# Wayland socket by the connections it accepts (and closes at once, as a
# compositor that turns a client away).
#
#   bash tests/support/desktop_stand_in.sh bash scripts/test
#
# The tests must pass here as anywhere, and reach none of the three.
set -uo pipefail

say() { printf '==> %s\n' "$*"; }
for tool in dbus-daemon dbus-monitor Xvfb python3; do
  command -v "$tool" >/dev/null || { say "desktop stand-in: missing $tool"; exit 2; }
done
[ $# -gt 0 ] || { say "usage: desktop_stand_in.sh COMMAND..."; exit 2; }

DESKTOP=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-desktop.XXXXXX")
pids=()
stop() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$DESKTOP"
}
trap stop EXIT

waited_for() { # SECONDS FILE: true once FILE has something in it
  local i
  for ((i = 0; i < $1 * 10; i++)); do [ -s "$2" ] && return 0; sleep 0.1; done
  return 1
}

dbus-daemon --session --nofork --print-address=3 3>"$DESKTOP/bus" >"$DESKTOP/bus.log" 2>&1 &
pids+=($!)
waited_for 10 "$DESKTOP/bus" || { say "desktop stand-in: no bus: $(cat "$DESKTOP/bus.log")"; exit 2; }
bus=$(head -n1 "$DESKTOP/bus")
# Every client that connects gets a unique name, announced by the bus.
dbus-monitor --address "$bus" "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'" \
  >"$DESKTOP/monitor.log" 2>&1 &
pids+=($!)
waited_for 10 "$DESKTOP/monitor.log" || { say "desktop stand-in: dbus-monitor did not start"; exit 2; }

# -audit 2 logs every client's connection.
Xvfb -displayfd 3 -nolisten tcp -noreset -audit 2 3>"$DESKTOP/display" >"$DESKTOP/x.log" 2>&1 &
pids+=($!)
waited_for 10 "$DESKTOP/display" || { say "desktop stand-in: no X server: $(cat "$DESKTOP/x.log")"; exit 2; }

mkdir -m 700 "$DESKTOP/runtime"
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
log = open(sys.argv[2], "a", buffering=1)
log.write("listening\n")
while True:
    client, _ = server.accept()
    log.write("connection\n")
    client.close()
' "$DESKTOP/runtime/wayland-desktop" "$DESKTOP/wayland.log" &
pids+=($!)
waited_for 10 "$DESKTOP/wayland.log" || { say "desktop stand-in: no Wayland socket"; exit 2; }

say "in a stand-in desktop: DBUS_SESSION_BUS_ADDRESS=$bus DISPLAY=:$(head -n1 "$DESKTOP/display") WAYLAND_DISPLAY=wayland-desktop"
DBUS_SESSION_BUS_ADDRESS=$bus DISPLAY=:$(head -n1 "$DESKTOP/display") \
  XDG_RUNTIME_DIR=$DESKTOP/runtime WAYLAND_DISPLAY=wayland-desktop XDG_SESSION_TYPE=x11 "$@"
status=$?

# A client's connection: a NameOwnerChanged whose old owner is empty. The
# monitor's own came before it listened.
bus_clients=$(awk '/^signal / { owners = /member=NameOwnerChanged/; n = 0; next }
  owners && /^ *string / { n++; if (n == 2 && $2 == "\"\"") connected++ }
  END { print connected + 0 }' "$DESKTOP/monitor.log")
x_clients=$(grep -c 'client [0-9]* connected' "$DESKTOP/x.log")
wayland_clients=$(grep -c '^connection$' "$DESKTOP/wayland.log")
say "the desktop was reached by: $bus_clients D-Bus clients, $x_clients X clients, $wayland_clients Wayland clients"
if [ "$bus_clients" -gt 0 ] || [ "$x_clients" -gt 0 ] || [ "$wayland_clients" -gt 0 ]; then
  grep -A3 'member=NameOwnerChanged' "$DESKTOP/monitor.log" | head -n 40
  grep 'client [0-9]* connected' "$DESKTOP/x.log" | head -n 20
  say "FAIL: the command reached the desktop it was run from"
  exit 1
fi
exit "$status"
