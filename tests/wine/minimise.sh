#!/usr/bin/env bash
# The program minimises as a whole from its taskbar entry: its windows hide and the entry stays;
# a click on the entry brings them back. An alarm due while it is minimised restores it and comes
# up above everything, and ■ leaves the panel shown.
source "$(dirname "$0")/lib.sh"

# The taskbar button's commands and the shell's own minimising, through the probe.
taskbar() { "$wine" "$wininfo_exe" "$@" 2>/dev/null; }
app_line() { wininfo | grep ' class=KirametoroApplication '; }
iconic() { [[ "$(field "$(app_line)" iconic)" == "$1" ]]; }
# Hidden for Windows too, not only iconified by the window manager with its owner.
minimised() {
  is_hidden "$main" && iconic 1 && [[ "$(field "$(app_line)" taskbar)" == 1 ]] &&
    [[ "$(field "$(main_line)" visible)" == 0 ]]
}
restored() { is_viewable "$main" && iconic 0; }
minimise_and_restore() {
  local how=$1 restore=$2
  shift 2
  "$@"
  wait_until minimised || fail "$how: $(main_line); $(app_line)"
  taskbar "$restore"
  wait_until restored || fail "restore after $how: $(app_line)"
}

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
read -r x y _ _ < <(client_geometry "$main")
geometry="$x $y 223 71"
minimise_and_restore "minimise from the taskbar" restore taskbar minimize
wait_until is_active "$main" || fail "the restored main window is not active: $(active_window)"
wait_until geometry_is "$main" "$geometry" || fail "restored at $(client_geometry "$main"), not $geometry"
pass "the taskbar button minimises and restores the program"

minimise_and_restore "show desktop" shell-restore taskbar shell-minimize
# The title bar's minimise button minimises the program, not the window on its own; so does the
# window manager's iconifying.
minimise_and_restore "the title bar's minimise" restore \
  taskbar minimize "$(awk '{print $2}' <<<"$(main_line)")"
minimise_and_restore "iconified by the window manager" restore xdotool windowminimize "$main"
pass "show desktop and the title bar's button minimise the whole program"

# A countdown runs out while the program is minimised.
wait_until is_active "$main" || fail "the main window is not active before the countdown"
start_one_minute_countdown "$main"
wait_strip "$main"
taskbar minimize
wait_until minimised || fail "the strip does not minimise: $(app_line)"
alarm=$(wait_window "$one_minute_alarm_title")
wait_until iconic 0 || fail "the alarm leaves the program minimised: $(app_line)"
wait_until is_viewable "$main" || fail "the strip stays hidden under the alarm"
wait_alarm_in_front "$alarm"
pass "an alarm due while minimised restores the program, above everything"

stop_alarm "$alarm" "$main"
holds_for 0.5 restored || fail "the panel is hidden or minimised after ■: $(app_line)"
pass "■ leaves the panel shown"
