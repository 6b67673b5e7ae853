#!/usr/bin/env bash
# A short duration runs out in the Windows program: the flashing alarm window comes up above the
# strip, modal; a ■ dismisses it and restores the panel.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
# The strip goes to the top left, out of the way of the alarm window that opens in the middle of
# the screen: the click on its ■ below must reach the strip itself.
drag_window_to "$main" 60 15 10 10
wait_until is_at "$main" 10 10 || fail "the strip did not move to 10,10: $(client_geometry "$main")"
alarm=$(wait_window "$one_minute_alarm_title")
wait_until has_size "$alarm" 672 190 || fail "alarm window is $(size_of "$alarm")"
wait_until is_stacked_above "$alarm" "$main" ||
  fail "the alarm window is not above the strip ($(xprop -root _NET_CLIENT_LIST_STACKING))"
wait_until is_above "$alarm" || fail "the alarm window is not above other windows"
check_flashing "$alarm"
pass "the alarm window flashes above the strip"

# Modal: the strip is disabled, its ■ does nothing, and the alarm has no taskbar entry.
[[ "$(field "$(wininfo_of "$one_minute_alarm_title")" taskbar)" == 0 ]] ||
  fail "the alarm has a taskbar entry"
strip_line=$(main_line)
[[ "$(field "$strip_line" enabled)" == 0 ]] || fail "the strip takes input: $strip_line"
# The strip's ■ lies outside the alarm window and its frame.
read -r sx sy _ _ < <(client_geometry "$main")
read -r ax ay aw ah < <(client_geometry "$alarm")
IFS=, read -r fl fr ft fb <<<"$(frame_extents "$alarm")"
((sx + 165 < ax - fl || sx + 165 >= ax + aw + fr || sy + 20 < ay - ft || sy + 20 >= ay + ah + fb)) ||
  fail "the strip's ■ at $((sx + 165)),$((sy + 20)) lies under the alarm window"
click_at "$main" 165 20 # the strip's ■
alarm_over_strip() { is_viewable "$alarm" && has_size "$main" 185 41; }
holds_for 1 alarm_over_strip ||
  fail "a click on the strip's ■ ended the alarm or the countdown: the main window is $(size_of "$main")"
pass "modal: the strip takes no clicks"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays"
wait_idle_panel "$main" "no idle window after the alarm"
main_enabled() { [[ "$(field "$(wininfo_of "$idle_title")" enabled)" == 1 ]]; }
wait_until main_enabled || fail "the main window stays disabled: $(wininfo_of "$idle_title")"
# The keyboard goes to the main window again, not to the invisible application window.
wait_until is_active "$main" || fail "the active window is $(active_window), not the main window $main"
# The panel takes clicks again: ▲ minute changes the cells.
digit_cells "$main" "$out/cells-before.png"
click_at "$main" 105 10
wait_until cells_changed "$main" "$out/cells-before.png" || fail "the panel takes no clicks"
pass "a ■ ends the alarm and restores a working setting panel"

# A second alarm, closed from the keyboard: the same end as ■, and the window opens where it was.
read -r ax ay _ _ < <(client_geometry "$alarm")
click_at "$main" 105 62 # ▼ minute: back to 00:01
click_at "$main" 144 46 # start again
# About six seconds at ten times the speed; up to twenty on a loaded machine.
wait_for 20 is_viewable "$alarm" || fail "no second alarm"
wait_until is_at "$alarm" "$ax" "$ay" || fail "the second alarm opened at $(client_geometry "$alarm"), not $ax,$ay"
close_with_alt_f4 "$alarm"
wait_until is_hidden "$alarm" || fail "Alt+F4 does not close the alarm window"
wait_idle_panel "$main" "no idle window after Alt+F4"
holds_for 0.5 kill -0 "$program_pid" || fail "the program ended with the alarm window"
pass "Alt+F4 ends a second alarm the same way"
