#!/usr/bin/env bash
# The program opens its main window centred, above other windows, and closing it ends it.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
wait_until is_above "$main" || fail "the main window is not above other windows"
read -r x y w h < <(client_geometry "$main")
[[ "$w $h" == "223 71" ]] || fail "client area $w x $h, not 223 x 71"
[[ "$(window_title "$main")" == "キラメトロ（待機中）" ]] || fail "title $(window_title "$main")"
[[ "$(icon_name "$main")" == "Timer(待機中)" ]] || fail "taskbar text '$(icon_name "$main")'"

# Centred with the frame the window manager gave it on the 1024 x 768 screen (once that frame
# is known: the window comes up centred by a guess, then by the real one).
centred() {
  IFS=, read -r left right top bottom < <(frame_extents "$main")
  read -r x y _ _ < <(client_geometry "$main")
  expected_x=$(((1024 - (left + w + right)) / 2 + left))
  expected_y=$(((768 - (top + h + bottom)) / 2 + top))
  ((x == expected_x && y == expected_y))
}
wait_until centred || fail "client at $x,$y, expected $expected_x,$expected_y (frame $left,$right,$top,$bottom)"
sleep 0.5
centred || fail "moved off centre to $x,$y"
pass "centred, 223 x 71, above, titled"

# The digit cells show the start time, the clock display ticks.
sleep 1.2
screenshot idle.png
[[ "$(pixel "$main" 2 2)" == "#00FFFF" ]] || fail "the setting panel is not aqua"

# A right-button press anywhere does nothing.
click_at "$main" 60 15 3
sleep 0.3
[[ "$(client_geometry "$main")" == "$x $y $w $h" ]] || fail "a right press moved the window"

# Closing the window ends the program.
xdotool windowactivate --sync "$main" key alt+F4
wait_until bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end"
pass "closing ends the program"
