#!/usr/bin/env bash
# The keyboard reaches both modes: the arrow keys move the selection between the mode buttons
# (and that is a click: the mode switches), Tab reaches the checked mode button, and Space
# there keeps that mode.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
xdotool key shift # some servers drop the first synthetic key

xdotool windowactivate --sync "$main"
panel_is "$main" "$aqua" || fail "not in clock mode at start"
xdotool key Down
wait_until panel_is "$main" "$lime" || fail "Down on 時刻 did not switch to duration mode"
xdotool key Up
wait_until panel_is "$main" "$aqua" || fail "Up on 時間 did not switch back to clock mode"
xdotool key Right
wait_until panel_is "$main" "$lime" || fail "Right on 時刻 did not switch to duration mode"
pass "the arrow keys move the mode selection, and the mode follows"

# Away and back with Tab: the focus returns to the checked button, 時間, and Space keeps it.
xdotool key Tab Tab space
holds_for 0.5 panel_is "$main" "$lime" || fail "Tab and Space went back to clock mode"
xdotool key Up
wait_until panel_is "$main" "$aqua" || fail "after Tab the arrow keys no longer move the selection"
pass "Tab reaches the checked mode button"
