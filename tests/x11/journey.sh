# The whole run that the tests under valgrind and strace take the program through. Sourced after
# lib.sh. The waits are long (a program under valgrind is slow) but end as soon as it is there.
# shellcheck shell=bash disable=SC2154  # program_pid comes from lib.sh

idle_title='キラメトロ（待機中）'
alarm_title='設定時間（00時間01分）が経過しました！'

is_drawn() { [[ "$(pixel "$1" 2 2)" == "#00FFFF" ]]; } # the aqua setting panel
is_flashing() { [[ "$(pixel "$1" 100 10)" =~ ^#FF(0000|FF00)$ ]]; }
is_idle() { [[ "$(window_title "$1")" == "$idle_title" ]]; }
has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Start-up, one minute in duration mode (about six seconds on a clock ten times faster), the
# alarm, the left ■, and closing the main window. Fails unless every step shows on the screen.
alarm_journey() {
  local main alarm
  main=$(wait_window "$idle_title")
  # Clicks go where the window is when they are sent: wait until it is placed and drawn.
  wait_for 60 is_drawn "$main" || fail "the main window is not drawn"
  sleep 0.3
  start_one_minute_countdown "$main"
  alarm=$(wait_window "$alarm_title")
  wait_for 60 is_flashing "$alarm" || fail "the alarm window is neither red nor yellow"
  pass "started, counted down, the alarm window flashes"

  click_at "$alarm" 12 95 # the left ■
  wait_for 60 is_hidden "$alarm" || fail "the alarm window stays after a ■"
  wait_for 60 is_idle "$main" || fail "the main window is not idle after the alarm"
  pass "a ■ ended the alarm"

  xdotool windowactivate --sync "$main" key alt+F4
  wait_for 120 has_ended || fail "the program did not end when its window was closed"
  pass "closing the window ended the program"
}
