#!/usr/bin/env bash
# The alarm window is hidden after each alarm and opens again where it was left: a second alarm
# comes up exactly where the first one was moved to, whatever the window manager does with a
# transient window at its showing.
source "$(dirname "$0")/lib.sh"

start_with_alarm
centred=$(wait_settled "$alarm")
# Dragged away by its title bar from where it opened, in steps a window manager follows (it
# takes the pointer some time after the press).
read -r cx cy _ _ <<<"$centred"
xdotool mousemove $((cx + 300)) $((cy - 8)) mousedown 1
sleep 0.3
xdotool mousemove $((cx + 240)) $((cy - 80))
sleep 0.3
xdotool mousemove $((cx + 180)) $((cy - 158)) mouseup 1
pointer_off_windows
moved() { ! geometry_is "$alarm" "$centred"; }
wait_until moved || fail "the alarm window does not move from $centred"
first=$(wait_settled "$alarm")
stop_alarm "$alarm" "$main"

click_at "$main" 144 46 # start again: 00:01
wait_for 20 is_viewable "$alarm" || fail "no second alarm"
second=$(wait_settled "$alarm")
[[ "$second" == "$first" ]] || fail "the second alarm opened at $second, the first at $first"
pass "the second alarm opens where the first was ($first)"
stop_alarm "$alarm" "$main"
