# The whole run that the tests under valgrind and strace take the program through. Sourced after
# lib.sh. The waits are long (a program under valgrind is slow) but end as soon as it is there.
# shellcheck shell=bash disable=SC2154  # the titles come from lib.sh

is_idle() { title_is "$1" "$idle_title"; }
is_flashing() { [[ "$(pixel "$1" 100 10)" =~ ^#FF(0000|FF00)$ ]]; }

# Start-up, one minute in duration mode (about six seconds on a clock ten times faster), the
# alarm, the left ■, and closing the main window. Fails unless every step shows on the screen.
alarm_journey() {
  local main alarm
  main=$(wait_window "$idle_title")
  # Clicks go where the window is when they are sent: wait until it is placed and drawn.
  wait_for 60 is_drawn "$main" || fail "the main window is not drawn"
  wait_for 60 is_placed "$main" || fail "the main window is not placed: $(client_geometry "$main")"
  start_one_minute_countdown "$main"
  alarm=$(wait_window "$one_minute_alarm_title")
  wait_for 60 is_flashing "$alarm" || fail "the alarm window is neither red nor yellow"
  pass "started, counted down, the alarm window flashes"

  click_at "$alarm" 12 95 # the left ■
  wait_for 60 is_hidden "$alarm" || fail "the alarm window stays after a ■"
  wait_for 60 is_idle "$main" || fail "the main window is not idle after the alarm"
  pass "a ■ ended the alarm"

  close_with_alt_f4 "$main"
  wait_for 60 is_hidden "$main" || fail "Alt+F4 did not close the main window"
  wait_for 120 has_ended || fail "the program did not end when its window was closed"
  pass "closing the window ended the program"
}
