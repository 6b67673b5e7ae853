#!/usr/bin/env bash
# The Windows strip's hint over its time is the mode hint the window sets, as on the other
# desktops; the hint of the bevel beneath the time does not show through.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.5
start_one_minute_countdown "$main"
wait_until has_width "$main" 185 || fail "no strip"
sleep 0.5

shown_tip() { wininfo | grep ' class=tooltips_class32' | grep ' visible=1 ' | sed -n 's/.* title=//p'; }
tip_is() { [[ "$(shown_tip)" == "$1" ]]; }
hover() {
  xdotool mousemove --window "$main" 1 1
  sleep 0.3
  xdotool mousemove --window "$main" "$1" "$2"
  sleep 0.1
  xdotool mousemove --window "$main" "$(($1 + 1))" "$2"
}
hover 60 15
wait_for 10 tip_is '時間モード（00時間01分）' || fail "the hint over the time reads '$(shown_tip)'"
pass "the mode hint over the strip's time"

hover 165 20
wait_for 10 tip_is 'タイマーを中断' || fail "the hint over ■ reads '$(shown_tip)'"
pass "the stop button's hint over ■"
