#!/usr/bin/env bash
# Several monitors (Xorg's dummy driver, RandR monitors): the main window and the alarm open
# centred on the primary monitor wherever it lies, and a stop moves the panel left only as far as
# the right edge of the monitor the strip was on. Primary on the right, on the left, and a small
# 800 x 600 primary beside a larger monitor.
source "$(dirname "$0")/lib.sh"

# Sets the screen's mode and its monitors: "NAME W H X Y" each, the first one primary.
monitors() {
  local mode=$1 output=DUMMY0 name w h x y
  shift
  for name in $(xrandr --listmonitors | awk 'NR > 1 {print $2}' | tr -d '*+'); do
    xrandr --delmonitor "$name" >/dev/null 2>&1 || true
  done
  xrandr --output DUMMY0 --mode "$mode"
  local primary='*'
  for monitor in "$@"; do
    read -r name w h x y <<<"$monitor"
    # The first monitor takes the output (a primary needs one); the others none.
    xrandr --setmonitor "$primary$name" "$w/$((w / 4))x$h/$((h / 4))+$x+$y" "$output"
    primary='' output=none
  done
  wait_until listed_monitors "$#" || fail "xrandr lists $(xrandr --listmonitors | head -1)"
}
listed_monitors() { [[ "$(xrandr --listmonitors | head -1)" == "Monitors: $1" ]]; }

# Centred on the primary monitor "X Y W H" by the outer size.
primary=""
is_centred_on_primary() {
  local px py pw ph left right top bottom x y w h
  read -r px py pw ph <<<"$primary"
  IFS=, read -r left right top bottom < <(frame_extents "$1")
  read -r x y w h < <(client_geometry "$1")
  expected_x=$((px + (pw - (left + w + right)) / 2 + left))
  expected_y=$((py + (ph - (top + h + bottom)) / 2 + top))
  ((x == expected_x && y == expected_y))
}
is_placed() { is_centred_on_primary "$1"; }

# The strip dragged by its time so that its corner lands at X,Y.
drag_strip_to() {
  drag_window_to "$main" 60 15 "$1" "$2"
  wait_until is_at "$main" "$1" "$2" || fail "the strip is at $(client_geometry "$main"), not at $1,$2"
}
# The panel's outer right edge on the screen.
outer_right() {
  local right x w
  IFS=, read -r _ right _ _ < <(frame_extents "$1")
  read -r x _ w _ < <(client_geometry "$1")
  echo $((x + w + right))
}
right_edge_is() { [[ "$(outer_right "$1")" == "$2" ]]; }

# LAYOUT (for the messages and pictures), PRIMARY "X Y W H", STRIP_X STRIP_Y, EXPECTED_RIGHT:
# the panel's right edge after a stop with the strip dragged there.
check_layout() {
  local layout=$1 strip_x=$3 strip_y=$4 expected_right=$5
  primary=$2
  start_program "@2024-01-01 09:05:30 x10"
  main=$(wait_main_window)
  wait_until is_placed "$main" || fail "$layout: the main window is at $(client_geometry "$main")"
  screenshot "$layout-idle.png"
  pass "$layout: the main window opens centred on the primary monitor"
  start_one_minute_countdown "$main"
  wait_strip "$main"
  drag_strip_to "$strip_x" "$strip_y"
  click_at "$main" 165 20 # ■
  wait_idle_panel "$main" "$layout: no panel after ■"
  wait_until right_edge_is "$main" "$expected_right" ||
    fail "$layout: the panel's right edge is at $(outer_right "$main"), not $expected_right"
  pass "$layout: a stop keeps the panel's right edge on the strip's monitor"
  click_at "$main" 144 46 # start again: the alarm comes in six seconds
  alarm=$(wait_window "$one_minute_alarm_title")
  wait_until is_placed "$alarm" ||
    fail "$layout: the alarm is at $(client_geometry "$alarm"), not at $expected_x,$expected_y"
  wait_settled "$alarm" >/dev/null
  screenshot "$layout-alarm.png"
  pass "$layout: the alarm opens centred on the primary monitor"
  stop_program
}

monitors 3840x1080 "RIGHT 1920 1080 1920 0" "LEFT 1920 1080 0 0"
check_layout primary-right "1920 0 1920 1080" $((1920 - 185)) 500 1920
monitors 3840x1080 "LEFT 1920 1080 0 0" "RIGHT 1920 1080 1920 0"
check_layout primary-left "0 0 1920 1080" $((3840 - 185)) 900 3840
monitors 2720x1080 "SMALL 800 600 1920 0" "LARGE 1920 1080 0 0"
check_layout small-primary "1920 0 800 600" $((2720 - 185)) 300 2720
