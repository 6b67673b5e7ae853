#!/usr/bin/env bash
# A short duration runs out: the flashing alarm window comes up and a ■ dismisses it.
source "$(dirname "$0")/lib.sh"

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
start_one_minute_countdown "$main"
alarm=$(wait_window "$one_minute_alarm_title")
wait_until has_size "$alarm" 672 190 || fail "alarm window is $(size_of "$alarm")"
wait_until is_centred "$alarm" ||
  fail "alarm window at $(client_geometry "$alarm"), expected $expected_x,$expected_y (frame $(frame_extents "$alarm"))"
wait_until is_stacked_above "$alarm" "$main" ||
  fail "the alarm window is not above the strip ($(xprop -root _NET_CLIENT_LIST_STACKING))"
check_flashing "$alarm"
pass "the alarm window flashes above the strip"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays"
wait_idle_panel "$main" "no idle window after the alarm"
pass "a ■ ends the alarm and restores the setting panel"
