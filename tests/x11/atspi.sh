#!/usr/bin/env bash
# The program through a real screen reader's bus: AT-SPI's bus and registry on a private session
# bus, the program with Qt's accessibility always on, and a pyatspi client that finds the
# controls by name, presses them, reads the countdown and sees the alarm window's state.
source "$(dirname "$0")/lib.sh"
skip_without python3 dbus-daemon

start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
launcher_pid=$!
trap 'stop_program; kill -TERM "$launcher_pid" 2>/dev/null || true; stop_session_bus' EXIT
# The program and the client find the accessibility bus through the launcher's name on the
# session bus: both start once it is there.
a11y_bus_named() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for 30 a11y_bus_named || fail "the accessibility bus did not come up: $(cat "$out/at-spi.log")"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
wait_window 'キラメトロ（待機中）' >/dev/null
client=$(dirname "$0")/atspi_client.py
timeout 120 /usr/bin/python3 "$client" countdown alarm || fail "the screen reader's road"
