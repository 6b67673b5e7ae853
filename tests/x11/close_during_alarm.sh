#!/usr/bin/env bash
# A close request to the main window while the alarm shows (the window manager's close, as a
# taskbar's "Close" sends it) ends the program with status 0; the same request to the alarm
# window ends the alarm alone, as its ■ does.
source "$(dirname "$0")/lib.sh"

# --- The main window, under the alarm ---
start_with_alarm
wmctrl -i -c "$main"
wait_program_ended "the program runs on after its main window was closed under the alarm"
pass "closing the main window while the alarm shows ends the program with status 0"

# --- The alarm window itself ---
start_with_alarm
wmctrl -i -c "$alarm"
wait_until is_hidden "$alarm" || fail "the window manager's close does not end the alarm"
wait_idle_panel "$main" "no idle panel after the alarm was closed"
holds_for 0.5 kill -0 "$program_pid" || fail "the program ended with its alarm window"
pass "closing the alarm window ends the alarm and the countdown, the program runs on"
