#!/usr/bin/env bash
# Two copies of the program at once keep to themselves: each has its own windows and taskbar
# entry, a countdown in one leaves the other idle, and closing one leaves the other working.
source "$(dirname "$0")/lib.sh"

# The probe's lines of each program's taskbar entry.
entries() { wininfo | grep ' class=KirametoroApplication ' | grep ' taskbar=1 '; }
first_idle() { has_size "$first" 223 71 && title_is "$first" "$idle_title"; }

start_program "@2024-01-01 09:05:30"
first_pid=$program_pid
first=$(wait_main_window)
# Out of the way of the second, which opens in the same place.
read -r x y _ _ < <(client_geometry "$first")
xdotool windowmove "$first" 10 30
first_moved() { ! is_at "$first" "$x" "$y"; }
wait_until first_moved || fail "the first window did not move: $(client_geometry "$first")"
start_program "@2024-01-01 09:05:30" # the program ends with the Wine server at the end
second=$(wait_main_window)
((first != second)) || fail "one window for two programs"
holds_for 0.5 kill -0 "$first_pid" || fail "the first program ended when the second started"
two_entries() { (($(entries | grep -c ' title=Timer(待機中)$') == 2)); }
wait_until two_entries || fail "not two taskbar entries: $(entries)"
pass "two programs, two main windows and two taskbar entries"

start_one_minute_countdown "$second"
wait_strip "$second" "no strip in the second program"
holds_for 0.5 first_idle ||
  fail "the first program changed: $(client_geometry "$first"), titled '$(window_title "$first")'"
pass "a countdown in one leaves the other idle"

close_with_alt_f4 "$second"
wait_until has_ended || fail "the second program did not end"
holds_for 0.5 kill -0 "$first_pid" || fail "the first program ended with the second"
digit_cells "$first" "$out/cells-before.png"
click_at "$first" 105 10 # ▲ minute
wait_until cells_changed "$first" "$out/cells-before.png" ||
  fail "the first program takes no clicks after the second ended"
one_entry() { (($(entries | wc -l) == 1)); }
wait_until one_entry || fail "taskbar entries after the second ended: $(entries)"
pass "closing one leaves the other working"
