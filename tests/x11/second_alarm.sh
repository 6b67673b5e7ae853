#!/usr/bin/env bash
# The alarm window is hidden after each alarm and opens again where it was left: a second alarm
# comes up exactly where the first one was moved to, whatever the window manager does with a
# transient window at its showing.
source "$(dirname "$0")/lib.sh"

alarm_title='設定時間（00時間01分）が経過しました！'
# The client area settles where the window manager puts it: wait until two readings agree.
settled_geometry() {
  local before after
  before=$(client_geometry "$1")
  for ((i = 0; i < 50; i++)); do
    sleep 0.2
    after=$(client_geometry "$1")
    [[ "$after" == "$before" ]] && echo "$after" && return 0
    before=$after
  done
  echo "$after"
}

# Ten times faster clock: a one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.3
start_one_minute_countdown "$main"
alarm=$(wait_window "$alarm_title")
centred=$(settled_geometry "$alarm")
# Dragged away by its title bar from where it opened.
read -r cx cy _ _ <<<"$centred"
xdotool mousemove $((cx + 300)) $((cy - 8)) mousedown 1
sleep 0.3
xdotool mousemove $((cx + 240)) $((cy - 80))
sleep 0.3
xdotool mousemove $((cx + 180)) $((cy - 158)) mouseup 1
xdotool mousemove 1020 760
moved() { [[ "$(client_geometry "$alarm")" != "$centred" ]]; }
wait_until moved || fail "the alarm window does not move from $centred"
first=$(settled_geometry "$alarm")
click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "■ does not end the first alarm"
wait_until has_width "$main" 222 || fail "no panel after the first alarm"

click_at "$main" 144 46 # start again: 00:01
wait_for 20 is_viewable "$alarm" || fail "no second alarm"
second=$(settled_geometry "$alarm")
[[ "$second" == "$first" ]] || fail "the second alarm opened at $second, the first at $first"
pass "the second alarm opens where the first was ($first)"
click_at "$alarm" 12 95
wait_until is_hidden "$alarm" || fail "■ does not end the second alarm"
