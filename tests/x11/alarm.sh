#!/usr/bin/env bash
# A short duration runs out: the flashing alarm window comes up and a ■ dismisses it.
source "$(dirname "$0")/lib.sh"

start_with_alarm
wait_until is_centred "$alarm" ||
  fail "alarm window at $(client_geometry "$alarm"), expected $expected_x,$expected_y (frame $(frame_extents "$alarm"))"
check_flashing "$alarm"
pass "the alarm window flashes above the strip"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays"
wait_idle_panel "$main" "no idle window after the alarm"
pass "a ■ ends the alarm and restores the setting panel"
