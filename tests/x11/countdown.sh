#!/usr/bin/env bash
# A one-minute countdown: the strip, its title, dragging it, and stopping it.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.3
start_one_minute_countdown "$main"
wait_until has_width "$main" 185 || fail "no strip"
read -r x y w h < <(client_geometry "$main")
[[ "$w $h" == "185 41" ]] || fail "strip is $w x $h"
wait_until is_above "$main" || fail "the strip is not above other windows"
[[ "$(frame_extents "$main")" == "0,0,0,0" ]] || fail "the strip has a frame: $(frame_extents "$main")"
first=$(window_title "$main")
[[ "$first" == 00:0[01]:[0-5][0-9] ]] || fail "title '$first'"
[[ "$(icon_name "$main")" == "$first" || "$(icon_name "$main")" == 00:00:5* ]] ||
  fail "taskbar text '$(icon_name "$main")'"
sleep 1.6
later=$(window_title "$main")
[[ "$later" < "$first" ]] || fail "the countdown does not go down: $first then $later"
screenshot strip.png
pass "strip 185 x 41, above, titled with the countdown"

# A left-button drag on the time moves the strip; one on the progress bar does not.
drag() {
  local from_x=$1 from_y=$2
  xdotool mousemove --window "$main" "$from_x" "$from_y" mousedown 1
  sleep 0.4
  xdotool mousemove_relative --sync 60 40
  sleep 0.2
  xdotool mouseup 1
  sleep 0.4
}
drag 60 15
read -r x2 y2 _ _ < <(client_geometry "$main")
((x2 == x + 60 && y2 == y + 40)) || fail "the drag on the time moved the strip to $x2,$y2 from $x,$y"
drag 70 34
read -r x3 y3 _ _ < <(client_geometry "$main")
((x3 == x2 && y3 == y2)) || fail "a drag on the progress bar moved the strip"
pass "dragged by the time only"

click_at "$main" 165 20   # ■
wait_until has_width "$main" 222 || fail "no idle window after stop"
read -r _ _ w h < <(client_geometry "$main")
[[ "$w $h" == "222 71" ]] || fail "idle window is $w x $h"
[[ "$(window_title "$main")" == "キラメトロ（待機中）" ]] || fail "title after stop"
[[ "$(icon_name "$main")" == "Timer(待機中)" ]] || fail "taskbar text after stop"
[[ "$(frame_extents "$main")" != "0,0,0,0" ]] || fail "no title bar after stop"
wait_until is_above "$main" || fail "the idle window is not above other windows"
pass "stop restores the titled 222 x 71 window"
