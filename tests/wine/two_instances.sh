#!/usr/bin/env bash
# Two copies of the program at once keep to themselves: each has its own windows and taskbar
# entry, a countdown in one leaves the other idle, and closing one leaves the other working.
source "$(dirname "$0")/lib.sh"

idle='キラメトロ（待機中）'
# The probe's lines of each program's taskbar entry.
entries() { wininfo | grep ' class=KirametoroApplication ' | grep ' taskbar=1 '; }

start_program "@2024-01-01 09:05:30"
first_pid=$program_pid
first=$(wait_window "$idle")
sleep 0.5
# Out of the way of the second, which opens in the same place.
xdotool windowmove "$first" 10 30
first_moved() { [[ "$(client_geometry "$first")" != "400 358 "* ]]; }
wait_until first_moved || fail "the first window did not move: $(client_geometry "$first")"
start_program "@2024-01-01 09:05:30" # the program ends with the Wine server at the end
second=$(wait_window "$idle")
((first != second)) || fail "one window for two programs"
kill -0 "$first_pid" || fail "the first program ended when the second started"
two_entries() { (($(entries | grep -c ' title=Timer(待機中)$') == 2)); }
wait_until two_entries || fail "not two taskbar entries: $(entries)"
pass "two programs, two main windows and two taskbar entries"

start_one_minute_countdown "$second"
wait_until has_width "$second" 185 || fail "no strip in the second program"
has_width "$first" 223 || fail "the first program's window changed: $(client_geometry "$first")"
[[ "$(window_title "$first")" == "$idle" ]] || fail "the first program counts: $(window_title "$first")"
pass "a countdown in one leaves the other idle"

xdotool windowactivate --sync "$second" key alt+F4
wait_until bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the second program did not end"
kill -0 "$first_pid" || fail "the first program ended with the second"
crop "$first" 70 19 50 33 "$out/minutes-before.png"
click_at "$first" 105 10 # ▲ minute
minutes_changed() {
  crop "$first" 70 19 50 33 "$out/minutes-after.png"
  ! same_image "$out/minutes-before.png" "$out/minutes-after.png"
}
wait_until minutes_changed || fail "the first program takes no clicks after the second ended"
one_entry() { (($(entries | wc -l) == 1)); }
wait_until one_entry || fail "taskbar entries after the second ended: $(entries)"
pass "closing one leaves the other working"
