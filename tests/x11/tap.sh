#!/usr/bin/env bash
# A tap on the strip's time (press and release at once, as a touchpad or `xdotool click` sends
# them) moves nothing: no move may outlive the release, so the strip does not follow the pointer
# afterwards, and the next click reaches the button under it.
source "$(dirname "$0")/lib.sh"

start_with_strip "@2024-01-01 09:05:30"
geometry=$(wait_settled "$main")
read -r x y _ _ <<<"$geometry"

# Three taps, then a person's short click (the button held for 50 ms).
for ((tap = 1; tap <= 4; tap++)); do
  hold=""
  ((tap < 4)) || hold=0.05
  tap_then_move "$main" 60 15 80 60 $hold
  xdotool mousemove_relative --sync -- -30 90
  holds_for 0.5 is_at "$main" "$x" "$y" ||
    fail "tap $tap: the strip followed the pointer from $x,$y to $(client_geometry "$main")"
done
pass "taps and a short click on the time leave the strip in place"

# The next click goes to the button under the pointer, not to a move in progress.
xdotool mousemove --window "$main" 165 20 click 1
wait_idle_panel "$main" "■ after the taps did not stop"
pass "the click after the taps stops the countdown"
