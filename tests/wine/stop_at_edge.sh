#!/usr/bin/env bash
# Stopping with the strip dragged against the right edge of the screen: the panel, wider than
# the strip, moves left until its right edge meets the screen's; near the left edge nothing moves.
source "$(dirname "$0")/lib.sh"

# The window's rectangle as Windows has it, with its own frame: "LEFT,TOP,RIGHT,BOTTOM".
rect() { field "$(main_line)" rect; }
# Drags the strip by its time so that its client area's left edge lands at X.
drag_strip_to() {
  local x=$1 y
  read -r _ y _ _ < <(client_geometry "$main")
  drag_window_to "$main" 60 15 "$x" "$y"
  wait_until is_at "$main" "$x" "$y" || fail "the strip is at $(client_geometry "$main"), not at $x,$y"
}
stop() {
  click_at "$main" 165 20 # ■
  wait_idle_panel "$main" "no panel after ■"
}

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
start_one_minute_countdown "$main"
wait_strip "$main"
drag_strip_to $((1024 - 185 - 10))
stop
panel_at_edge() { [[ "$(cut -d, -f3 <<<"$(rect)")" == 1024 ]]; }
wait_until panel_at_edge || fail "the panel's right edge is not the screen's: $(main_line)"
pass "stopped near the right edge, the panel ends at the screen's edge"

click_at "$main" 144 46 # start again
wait_strip "$main" "no strip the second time"
drag_strip_to 5
stop
panel_left_at() { [[ "$(cut -d, -f1 <<<"$(rect)")" == "$1" ]]; }
holds_for 1 panel_left_at 5 || fail "near the left edge the panel moved: $(main_line)"
pass "stopped near the left edge, the panel stays"
