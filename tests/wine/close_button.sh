#!/usr/bin/env bash
# The close button of the title bar, as the window manager draws it: on the panel it ends the
# program; on the alarm window it ends the alarm as ■ does, and the program goes on.
source "$(dirname "$0")/lib.sh"

idle='キラメトロ（待機中）'
# A click on the rightmost button of the window's title bar.
click_close_button() {
  local x y w _l r t _b
  read -r x y w _ < <(client_geometry "$1")
  IFS=, read -r _l r t _b <<<"$(frame_extents "$1")"
  ((t > 0)) || fail "window $1 has no title bar"
  xdotool mousemove $((x + w + r - 11)) $((y - t / 2)) click 1
  xdotool mousemove 1020 760
}

# Clock mode opens set to the current minute: ▶ rings at once.
start_program "@2024-01-01 09:05:30"
main=$(wait_window "$idle")
sleep 0.5
click_at "$main" 144 46
alarm=$(wait_window '設定時刻（09時05分）になりました！')
sleep 0.5
click_close_button "$alarm"
wait_until is_hidden "$alarm" || fail "the close button does not end the alarm"
wait_until has_width "$main" 222 || fail "no panel after the alarm's close button"
[[ "$(window_title "$main")" == "$idle" ]] || fail "title after the alarm: $(window_title "$main")"
kill -0 "$program_pid" || fail "the program ended with the alarm window"
pass "the alarm's close button ends the alarm and the countdown"

click_close_button "$main"
wait_until bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the panel's close button did not end the program"
pass "the panel's close button ends the program"
