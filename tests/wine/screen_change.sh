#!/usr/bin/env bash
# The screen lowered from 1920 x 1080 to 1024 x 768 (Xorg's dummy driver) while the strip counts at
# the bottom right, or under the alarm: every window ends fully on the smaller screen. Wine tells
# its windows (WM_DISPLAYCHANGE) of a resolution set through Windows, not of one that xrandr sets
# behind its back: the probe sets it as the display settings would. Each case runs on a display
# and a Wine session of its own: a program started again in a session whose display settings
# changed may end at once under Wine.
#   screen_change.sh PROGRAM OUTPUT_DIR WININFO PREFIX strip|alarm
source "$(dirname "$0")/lib.sh"

shrink() {
  "$wine" "$wininfo_exe" display-mode 1024x768 2>/dev/null || fail "the probe could not set 1024 x 768"
  wait_until screen_is 1024x768 || fail "the screen is $(xdpyinfo | awk '/dimensions:/ {print $2}')"
}

strip_case() {
  start_program "@2024-01-01 09:05:30"
  main=$(wait_main_window)
  start_one_minute_countdown "$main"
  wait_strip "$main"
  drag_strip_to 1735 985
  shrink
  strip_settles_at $((1024 - 185)) $((768 - 41))
  screenshot shrunk-strip.png
  pass "lowered to 1024 x 768, the strip sits in the bottom right corner, all of it shown"
  click_at "$main" 165 20 # ■ is within reach
  wait_idle_panel "$main" "no panel after ■ on the shrunk screen"
  panel_right_at_edge() { [[ "$(field "$(main_line)" rect | cut -d, -f3)" == 1024 ]]; }
  wait_until panel_right_at_edge || fail "the panel's right edge is not the screen's: $(main_line)"
  pass "■ brings the panel back with its right edge on the screen's"
}

# Windows' rectangle of the window, its own frame included, within 0,0-1024,768.
rect_on_screen() {
  local l t r b
  IFS=, read -r l t r b <<<"$(field "$(wininfo_of "$1")" rect)"
  ((l >= 0 && t >= 0 && r <= 1024 && b <= 768))
}

alarm_case() {
  start_with_alarm_at_once
  shrink
  wait_until rect_on_screen "$clock_alarm_title" ||
    fail "after the shrink the alarm is at $(field "$(wininfo_of "$clock_alarm_title")" rect)"
  wait_settled "$alarm" >/dev/null
  screenshot shrunk-alarm.png
  pass "lowered under the alarm, the alarm is fully on the screen"
  stop_alarm "$alarm" "$main"
  pass "its ■ still ends it"
}

set_mode 1920x1080
case "${5:?the case: strip or alarm}" in
  strip) strip_case ;;
  alarm) alarm_case ;;
  *) fail "no case '$5' (strip or alarm)" ;;
esac
stop_program
