#!/usr/bin/env bash
# A tap on the strip's time (press and release at once, as a touchpad or `xdotool click` sends
# them) moves nothing: no move may outlive the release, so the strip does not follow the pointer
# afterwards, and the next click reaches the button under it.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.3
click_at "$main" 175 58   # 時間
click_at "$main" 105 10   # ▲ minute: 00:01
click_at "$main" 144 46   # start
wait_until bash -c "xwininfo -id $main | grep -q 'Width: 185'" || fail "no strip"
sleep 0.5
read -r x y _ _ < <(client_geometry "$main")

# Three taps, then a person's short click (the button held for 50 ms).
for ((tap = 1; tap <= 4; tap++)); do
  if ((tap < 4)); then
    xdotool mousemove --window "$main" 60 15 click 1
  else
    xdotool mousemove --window "$main" 60 15 mousedown 1 sleep 0.05 mouseup 1
  fi
  sleep 0.4
  xdotool mousemove_relative --sync 80 60
  sleep 0.4
  xdotool mousemove_relative --sync -- -30 90
  sleep 0.4
  read -r x2 y2 _ _ < <(client_geometry "$main")
  ((x2 == x && y2 == y)) || fail "tap $tap: the strip followed the pointer from $x,$y to $x2,$y2"
done
pass "taps and a short click on the time leave the strip in place"

# The next click goes to the button under the pointer, not to a move in progress.
xdotool mousemove --window "$main" 165 20 click 1
wait_until bash -c "xwininfo -id $main | grep -q 'Width: 222'" || fail "■ after the taps did not stop"
pass "the click after the taps stops the countdown"
