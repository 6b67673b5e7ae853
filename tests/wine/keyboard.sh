#!/usr/bin/env bash
# The keyboard reaches the Windows program from its first showing, with no click first: the
# checked mode button has the focus, so Down switches to 時間; Tab keeps to the one tab stop.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
wait_until is_above "$main" || fail "the main window is not above other windows"
has_x_focus() { [[ "$(xdotool getwindowfocus)" == "$main" ]]; }
wait_until has_x_focus || fail "the main window did not get the focus (focus: $(xdotool getwindowfocus))"
panel_is "$main" "$aqua" || fail "not in clock mode at start-up: $(pixel "$main" 2 2)"

xdotool key Down
wait_until panel_is "$main" "$lime" || fail "Down at start-up did not switch to duration mode"
xdotool key Up
wait_until panel_is "$main" "$aqua" || fail "Up on 時間 did not switch back to clock mode"
pass "the arrow keys move the mode selection from the first showing"

xdotool key Tab Right
wait_until panel_is "$main" "$lime" || fail "after Tab, Right did not reach the mode buttons"
xdotool key shift+Tab Left
wait_until panel_is "$main" "$aqua" || fail "after Shift+Tab, Left did not reach the mode buttons"
pass "Tab and Shift+Tab keep to the checked mode button"
