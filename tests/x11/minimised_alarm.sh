#!/usr/bin/env bash
# An alarm that falls due while the strip is minimised comes up viewable, above the other windows
# and with the focus; ■ then leaves the panel in the taskbar, shown where the window manager
# restores the strip with the alarm (xfwm4, icewm), minimised where it does not (openbox).
source "$(dirname "$0")/lib.sh"

alarm_title='設定時間（00時間01分）が経過しました！'
is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
alarm_active() { (($(active_window) == alarm)); }
alarm_on_top() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  (("${stacking##* }" == alarm))
}

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.3
start_one_minute_countdown "$main"
wait_until has_width "$main" 185 || fail "no strip"
xdotool windowminimize "$main"
wait_until is_iconic "$main" || fail "the strip was not minimised: $(xprop -id "$main" WM_STATE)"
pass "the strip is minimised while it counts"

alarm=$(wait_window "$alarm_title")
wait_until is_viewable "$alarm" || fail "the alarm window is not viewable"
wait_until is_above "$alarm" || fail "the alarm window is not above other windows"
wait_until alarm_on_top || fail "the alarm window is not the topmost: $(xprop -root \
  _NET_CLIENT_LIST_STACKING)"
wait_until alarm_active || fail "the alarm window has no focus (active: $(active_window))"
pass "the alarm comes up viewable, on top and focused over the minimised strip"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "■ does not end the alarm"
wait_until has_width "$main" 222 || fail "no panel after ■"
panel_kept() { is_viewable "$main" || is_iconic "$main"; }
wait_until panel_kept || fail "the panel is gone after ■: $(xprop -id "$main" WM_STATE)"
xdotool windowactivate "$main" 2>/dev/null || true
wait_until is_viewable "$main" || fail "the panel does not come back from the taskbar"
has_width "$main" 222 || fail "the panel came back as $(client_geometry "$main")"
pass "■ ends the alarm and leaves the panel in the taskbar"
