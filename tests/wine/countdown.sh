#!/usr/bin/env bash
# A one-minute countdown in the Windows program: the strip, the taskbar text, dragging the strip
# by its time (and not by a tap or by the bar), and stopping it.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.5
start_one_minute_countdown "$main"
wait_until has_width "$main" 185 || fail "no strip"
read -r x y w h < <(client_geometry "$main")
[[ "$w $h" == "185 41" ]] || fail "strip is $w x $h"
wait_until is_above "$main" || fail "the strip is not above other windows"
[[ "$(frame_extents "$main")" == "0,0,0,0" ]] || fail "the strip has a frame: $(frame_extents "$main")"
first=$(window_title "$main")
[[ "$first" == 00:0[01]:[0-5][0-9] ]] || fail "title '$first'"
line=$(wininfo | grep ' taskbar=1 ')
[[ "$(wininfo | grep -c ' taskbar=1 ')" == 1 && "$line" == *" title=00:0"[01]:* ]] ||
  fail "taskbar entry while counting: $(wininfo)"
strip_line=$(wininfo | grep ' class=KirametoroForm' | grep ' visible=1 ')
[[ "$(field "$strip_line" topmost)" == 1 ]] || fail "the strip is not topmost: $strip_line"
sleep 1.6
later=$(window_title "$main")
[[ "$later" < "$first" ]] || fail "the countdown does not go down: $first then $later"
sleep 0.3
screenshot strip.png
# The bar: yellow on navy, as the program asks of the system's progress bar.
[[ "$(pixel "$main" 5 33)" == "#FFFF00" ]] || fail "the bar is $(pixel "$main" 5 33), not yellow"
[[ "$(pixel "$main" 141 33)" == "#000080" ]] || fail "the bar's ground is $(pixel "$main" 141 33)"
pass "strip 185 x 41, above, counting in its title and on the taskbar, yellow bar"

# A held left-button drag on the time moves the strip; one on the progress bar does not.
drag() {
  local from_x=$1 from_y=$2
  xdotool mousemove --window "$main" "$from_x" "$from_y" mousedown 1
  sleep 0.4
  xdotool mousemove_relative --sync 60 40
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}
drag 60 15
read -r x2 y2 _ _ < <(client_geometry "$main")
((x2 == x + 60 && y2 == y + 40)) || fail "the drag on the time moved the strip to $x2,$y2 from $x,$y"
drag 70 34
read -r x3 y3 _ _ < <(client_geometry "$main")
((x3 == x2 && y3 == y2)) || fail "a drag on the progress bar moved the strip"
# A tap (press and release at once) on the time starts no move: the pointer moving afterwards
# with no button held leaves the strip where it is.
xdotool mousemove --window "$main" 60 15 click 1
sleep 0.4
xdotool mousemove_relative --sync 50 50
sleep 0.5
read -r x4 y4 _ _ < <(client_geometry "$main")
((x4 == x2 && y4 == y2)) || fail "a tap on the time started a move: $x4,$y4 from $x2,$y2"
line=$(wininfo | grep ' class=KirametoroForm' | grep ' visible=1 ')
[[ "$(field "$line" client)" == "$x2,$y2,185,41" ]] || fail "Windows has the strip at $line"
pass "dragged by the time only, not by a tap"

click_at "$main" 165 20   # ■
wait_until has_width "$main" 222 || fail "no idle window after stop"
read -r _ _ w h < <(client_geometry "$main")
[[ "$w $h" == "222 71" ]] || fail "idle window is $w x $h"
[[ "$(window_title "$main")" == "キラメトロ（待機中）" ]] || fail "title after stop"
[[ "$(frame_extents "$main")" != "0,0,0,0" ]] || fail "no title bar after stop"
wait_until is_above "$main" || fail "the idle window is not above other windows"
[[ "$(wininfo | grep ' taskbar=1 ')" == *" title=Timer(待機中)" ]] || fail "taskbar after stop"
pass "stop restores the titled 222 x 71 window and the taskbar text"

# Closing the strip from the keyboard ends the program at once, with no alarm.
click_at "$main" 144 46   # start again
wait_until has_width "$main" 185 || fail "no strip the second time"
xdotool windowactivate --sync "$main" key alt+F4
wait_until bash -c "! kill -0 $program_pid 2>/dev/null" || fail "closing the strip did not end the program"
pass "closing the strip ends the program"
