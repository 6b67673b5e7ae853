#!/usr/bin/env bash
# The close button of the title bar, as the window manager draws it: on the panel it ends the
# program; on the alarm window it ends the alarm as ■ does, and the program goes on.
source "$(dirname "$0")/lib.sh"

# A click on the rightmost button of the window's title bar, once the window manager has framed
# and placed the window.
click_close_button() {
  local x y w _l r t _b
  wait_until has_frame "$1" || fail "window $1 has no frame"
  read -r x y w _ <<<"$(wait_settled "$1")"
  IFS=, read -r _l r t _b <<<"$(frame_extents "$1")"
  ((t > 0)) || fail "window $1 has no title bar"
  xdotool mousemove $((x + w + r - 11)) $((y - t / 2)) click 1
  pointer_off_windows
}

start_with_alarm_at_once
click_close_button "$alarm"
wait_until is_hidden "$alarm" || fail "the close button does not end the alarm"
wait_idle_panel "$main" "no panel after the alarm's close button"
holds_for 0.5 kill -0 "$program_pid" || fail "the program ended with the alarm window"
pass "the alarm's close button ends the alarm and the countdown"

click_close_button "$main"
wait_until has_ended || fail "the panel's close button did not end the program"
pass "the panel's close button ends the program"
