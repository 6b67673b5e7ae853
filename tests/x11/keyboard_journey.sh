#!/usr/bin/env bash
# The whole journey by keys alone, no click anywhere: Down, 2, 5 and Enter start 00:25, Escape
# stops, Enter starts it again; then a one-minute countdown's alarm is ended by Space, the next
# by Escape and the next by Enter, each once, the setting panel coming back with the focus.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
xdotool key shift # some servers drop the first synthetic key

has_x_focus() { [[ "$(xdotool getwindowfocus)" == "$1" ]]; }
# Presses a key once the window that must take it has the keyboard focus: no click gives it.
key_to() {
  local id=$1 what=$2
  shift 2
  wait_until has_x_focus "$id" || fail "$what has no keyboard focus (focus: $(xdotool getwindowfocus))"
  xdotool key "$@"
}
# The clock runs ten times faster: 00:25 counts down through 00:20 in thirty seconds.
counts_25() { [[ "$(window_title "$main")" == 00:2[0-5]:[0-5][0-9] ]]; }

key_to "$main" "the main window" Down 2 5
wait_until panel_is "$main" "$lime" || fail "Down did not switch to duration mode"
settled_cells "$main" "$out/typed-25.png"
key_to "$main" "the main window" Return
wait_strip "$main" "Enter did not start"
wait_until counts_25 || fail "Enter started '$(window_title "$main")', not 00:25"
pass "Down, 2, 5, Enter start 00:25"

# The strip holds the focus from its showing: Escape needs no click first. Enter and Space there
# do nothing.
key_to "$main" "the strip" Return space
holds_for 1 counts_25 || fail "Enter or Space on the strip changed it: '$(window_title "$main")'"
key_to "$main" "the strip" Escape
wait_idle_panel "$main" "Escape did not stop"
shows_cells "$main" "$out/typed-25.png" || fail "the set time is not 00:25 after the stop"
key_to "$main" "the idle main window" Return
wait_strip "$main" "Enter did not start again"
wait_until counts_25 || fail "the second start counts '$(window_title "$main")'"
key_to "$main" "the strip" Escape
wait_idle_panel "$main" "the second Escape did not stop"
pass "Escape stops the strip, Enter starts it again"

# 1: a new entry, 00:01. Its alarm comes some six seconds after each start.
key_to "$main" "the main window" 1
for dismiss in space Escape Return; do
  key_to "$main" "the idle main window" Return
  alarm=$(wait_window "$one_minute_alarm_title")
  wait_until is_stacked_above "$alarm" "$main" || fail "the alarm is not above the strip"
  if [[ "$dismiss" == space ]]; then
    # The first ■ shows the focus mark (left for a person to look at).
    settled_crop "$alarm" 0 0 40 190 "$out/alarm-focus.png"
    screenshot alarm-focused.png
  fi
  key_to "$alarm" "the alarm window" "$dismiss"
  wait_until is_hidden "$alarm" || fail "$dismiss did not end the alarm"
  wait_idle_panel "$main" "no idle panel after $dismiss on the alarm"
  holds_for 1 is_idle_panel "$main" || fail "after $dismiss the main window left the panel"
  wait_until has_x_focus "$main" || fail "the panel did not get the focus back after $dismiss"
  pass "$dismiss ends the alarm once and the panel comes back"
done
screenshot idle-focused.png
