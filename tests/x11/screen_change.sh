#!/usr/bin/env bash
# Screens that change while the program shows (Xorg's dummy driver): the resolution lowered
# from 1920 x 1080 to 1024 x 768 with the strip at the bottom right, counting and under the
# alarm, and a monitor taken away. Every window ends fully on the remaining screen; a stop then
# corrects the panel's right edge only, as always.
source "$(dirname "$0")/lib.sh"

# On the 1920 x 1080 screen the windows open centred on it.
width=1920 height=1080
is_placed() {
  local left right top bottom x y w h
  IFS=, read -r left right top bottom < <(frame_extents "$1")
  read -r x y w h < <(client_geometry "$1")
  ((x == (width - (left + w + right)) / 2 + left && y == (height - (top + h + bottom)) / 2 + top))
}
# Every pixel of the window, its frame included, on a screen of W x H at 0,0.
is_fully_on() {
  local left right top bottom x y w h
  IFS=, read -r left right top bottom < <(frame_extents "$1")
  read -r x y w h < <(client_geometry "$1")
  ((x - left >= 0 && y - top >= 0 && x + w + right <= $2 && y + h + bottom <= $3))
}
describe_failure() {
  echo "main $(client_geometry "$main") frame $(frame_extents "$main")"
  [[ -z "${alarm:-}" ]] || echo "alarm $(client_geometry "$alarm") frame $(frame_extents "$alarm")"
  screenshot failure.png
}

# --- Counting, the strip at the bottom right ---
set_mode 1920x1080
start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
drag_strip_to 1735 985
set_mode 1024x768
strip_settles_at $((1024 - 185)) $((768 - 41))
screenshot shrunk-strip.png
pass "lowered to 1024 x 768, the strip sits in the bottom right corner, all of it shown"
click_at "$main" 165 20 # ■ is within reach
wait_idle_panel "$main" "no panel after ■ on the shrunk screen"
IFS=, read -r frame_left frame_right frame_top _ < <(frame_extents "$main")
# The frame's corner stays where the strip's was; only the left edge moves.
wait_until is_at "$main" $((1024 - frame_right - 222)) $((768 - 41 + frame_top)) ||
  fail "the panel is at $(client_geometry "$main") after the stop"
pass "■ brings the panel back with its right edge on the screen's (frame $frame_left,$frame_right)"
stop_program

# A strip that still fits keeps its place. (The panel above reaches below the screen's bottom,
# which a stop does not correct: the program starts afresh.)
set_mode 1920x1080
start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
drag_strip_to 300 200
set_mode 1024x768
holds_for 1 is_at "$main" 300 200 || fail "a strip that fits moved to $(client_geometry "$main")"
pass "a strip that still fits keeps its place"
stop_program

# --- Under the alarm ---
set_mode 1920x1080
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
drag_strip_to 1735 985
alarm=$(wait_window "$one_minute_alarm_title")
wait_until is_placed "$alarm" || fail "the alarm is at $(client_geometry "$alarm")"
set_mode 1024x768
wait_until is_fully_on "$alarm" 1024 768 || fail "after the shrink the alarm is at $(client_geometry "$alarm")"
wait_until is_fully_on "$main" 1024 768 || fail "after the shrink the strip is at $(client_geometry "$main")"
wait_settled "$alarm" >/dev/null
screenshot shrunk-alarm.png
pass "lowered under the alarm, the alarm and the strip are fully on the screen"
stop_alarm "$alarm" "$main"
IFS=, read -r _ frame_right frame_top _ < <(frame_extents "$main")
wait_until is_at "$main" $((1024 - frame_right - 222)) $((768 - 41 + frame_top)) ||
  fail "the panel is at $(client_geometry "$main") after the alarm"
pass "the alarm's ■ brings the panel back with its right edge on the screen's"
stop_program

# --- A monitor taken away ---
xrandr --output DUMMY0 --mode 3840x1080
xrandr --setmonitor '*LEFT' 1920/480x1080/270+0+0 DUMMY0
xrandr --setmonitor RIGHT 1920/480x1080/270+1920+0 none
width=1920 # centred on the primary, the left one
start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
drag_strip_to 3000 500
xrandr --delmonitor RIGHT
xrandr --delmonitor LEFT
set_mode 1920x1080
wait_until is_at "$main" $((1920 - 185)) 500 || fail "with one monitor left the strip is at $(client_geometry "$main")"
pass "the monitor the strip was on taken away, the strip comes to the right edge of the one left"
