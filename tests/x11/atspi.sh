#!/usr/bin/env bash
# The program through a real screen reader's bus: AT-SPI's bus and registry on a private session
# bus, the program with Qt's accessibility always on, and a pyatspi client that finds the
# controls by name, presses them, reads the countdown and sees the alarm window's state.
source "$(dirname "$0")/lib.sh"

start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
launcher_pid=$!
trap 'stop_program; kill -TERM "$launcher_pid" 2>/dev/null || true; stop_session_bus' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
wait_window 'キラメトロ（待機中）' >/dev/null
client=$(dirname "$0")/atspi_client.py
timeout 120 /usr/bin/python3 "$client" countdown alarm || fail "the screen reader's road"
