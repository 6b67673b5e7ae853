#!/usr/bin/env bash
# An alarm that falls due while the strip is minimised comes up viewable, above the other windows
# and with the focus; ■ then leaves the panel in the taskbar, shown where the window manager
# restores the strip with the alarm (xfwm4, icewm), minimised where it does not (openbox).
source "$(dirname "$0")/lib.sh"

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
xdotool windowminimize "$main"
wait_until is_iconic "$main" || fail "the strip was not minimised: $(xprop -id "$main" WM_STATE)"
pass "the strip is minimised while it counts"

alarm=$(wait_window "$one_minute_alarm_title")
wait_alarm_in_front "$alarm"
pass "the alarm comes up viewable, on top and focused over the minimised strip"

stop_alarm "$alarm" "$main"
panel_kept() { is_viewable "$main" || is_iconic "$main"; }
wait_until panel_kept || fail "the panel is gone after ■: $(xprop -id "$main" WM_STATE)"
xdotool windowactivate "$main" 2>/dev/null || true
wait_until is_viewable "$main" || fail "the panel does not come back from the taskbar"
wait_idle_panel "$main" "the panel came back otherwise"
pass "■ ends the alarm and leaves the panel in the taskbar"
