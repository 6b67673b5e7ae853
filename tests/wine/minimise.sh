#!/usr/bin/env bash
# The program minimises as a whole from its taskbar entry: its windows hide and the entry stays;
# a click on the entry brings them back. An alarm due while it is minimised restores it and comes
# up above everything, and ■ leaves the panel shown.
source "$(dirname "$0")/lib.sh"

# The taskbar button's commands and the shell's own minimising, through the probe.
taskbar() { "$wine" "$wininfo_exe" "$@" 2>/dev/null; }
app_line() { wininfo | grep ' class=KirametoroApplication '; }
iconic() { [[ "$(field "$(app_line)" iconic)" == "$1" ]]; }
main_line() { wininfo | grep ' class=KirametoroForm' | grep -v ' title=設定'; }
# Hidden for Windows too, not only iconified by the window manager with its owner.
minimised() {
  is_hidden "$main" && iconic 1 && [[ "$(field "$(app_line)" taskbar)" == 1 ]] &&
    [[ "$(field "$(main_line)" visible)" == 0 ]]
}
restored() { is_viewable "$main" && iconic 0; }
main_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$main" ]]; }

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
read -r x y _ _ < <(client_geometry "$main")

taskbar minimize
wait_until minimised || fail "minimise from the taskbar: main window $(xwininfo -id "$main" |
  grep 'Map State'), $(app_line)"
taskbar restore
wait_until restored || fail "restore from the taskbar: $(app_line)"
wait_until main_active || fail "the restored main window is not active"
[[ "$(client_geometry "$main")" == "$x $y 223 71" ]] ||
  fail "restored at $(client_geometry "$main"), not $x $y 223 71"
pass "the taskbar button minimises and restores the program"

taskbar shell-minimize
wait_until minimised || fail "show desktop: $(app_line)"
taskbar shell-restore
wait_until restored || fail "restore after show desktop: $(app_line)"
# The title bar's minimise button minimises the program, not the window on its own; so does the
# window manager's iconifying.
taskbar minimize "$(awk '{print $2}' <<<"$(main_line)")"
wait_until minimised || fail "the title bar's minimise: $(main_line); $(app_line)"
taskbar restore
wait_until restored || fail "restore after the title bar's minimise: $(app_line)"
xdotool windowminimize "$main"
wait_until minimised || fail "iconified by the window manager: $(main_line); $(app_line)"
taskbar restore
wait_until restored || fail "restore after the window manager's iconifying: $(app_line)"
pass "show desktop and the title bar's button minimise the whole program"

# A countdown runs out while the program is minimised.
wait_until main_active || fail "the main window is not active before the countdown"
start_one_minute_countdown "$main"
wait_until has_width "$main" 185 || fail "no strip"
taskbar minimize
wait_until minimised || fail "the strip does not minimise: $(app_line)"
message='設定時間（00時間01分）が経過しました！'
alarm=$(wait_window "$message")
wait_until iconic 0 || fail "the alarm leaves the program minimised: $(app_line)"
wait_until is_viewable "$main" || fail "the strip stays hidden under the alarm"
wait_until is_above "$alarm" || fail "the alarm window is not above other windows"
alarm_on_top() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  (("${stacking##* }" == alarm))
}
wait_until alarm_on_top || fail "the alarm window is not the topmost: $(xprop -root \
  _NET_CLIENT_LIST_STACKING)"
wait_until bash -c "[[ \$(xdotool getactivewindow) == $alarm ]]" ||
  fail "the alarm window is not active: $(xdotool getactivewindow)"
pass "an alarm due while minimised restores the program, above everything"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "■ does not end the alarm"
wait_until has_width "$main" 222 || fail "no panel after ■"
is_viewable "$main" || fail "the panel is hidden after ■"
iconic 0 || fail "minimised after ■: $(app_line)"
pass "■ leaves the panel shown"
