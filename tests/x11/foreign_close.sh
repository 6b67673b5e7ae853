#!/usr/bin/env bash
# Windows destroyed by another program (`xdotool windowclose`, as xkill-like tools do): the main
# window destroyed ends the program as closing it does, idle or counting; the alarm window
# destroyed counts as closed: the countdown stops, the panel returns, and a later alarm comes up.
source "$(dirname "$0")/lib.sh"

# --- The main window, idle and counting ---
for when in idle counting; do
  start_program "@2024-01-01 09:05:30"
  main=$(wait_main_window)
  if [[ "$when" == counting ]]; then
    start_one_minute_countdown "$main"
    wait_strip "$main"
  fi
  xdotool windowclose "$main"
  wait_program_ended "$when: the program runs on after its main window was destroyed"
  pass "$when: destroying the main window ends the program"
done

# --- The alarm window ---
start_with_alarm
xdotool windowclose "$alarm"
wait_until is_idle_panel "$main" || fail "the panel did not come back after the alarm was destroyed"
holds_for 0.5 kill -0 "$program_pid" || fail "the program ended with its alarm window"
pass "destroying the alarm window stops the countdown and brings the panel back"

# The panel takes input again, and the next alarm comes up and goes as usual.
click_at "$main" 144 46 # start
alarm=$(wait_window "$one_minute_alarm_title")
click_at "$alarm" 12 95 # the left ■
wait_until is_idle_panel "$main" || fail "the second alarm's ■ did not bring the panel back"
pass "the next countdown rings and ends as usual"

close_with_alt_f4 "$main"
wait_until has_ended || fail "a polite close did not end the program"
pass "closing the window still ends the program"
