#!/usr/bin/env bash
# A one-minute countdown: the strip, its title, dragging it, and stopping it.
source "$(dirname "$0")/lib.sh"

start_with_strip "@2024-01-01 09:05:30"
first=$(window_title "$main")
[[ "$(icon_name "$main")" == "$first" || "$(icon_name "$main")" == 00:00:5* ]] ||
  fail "taskbar text '$(icon_name "$main")'"
counts_down() { [[ "$(window_title "$main")" < "$first" ]]; }
wait_until counts_down || fail "the countdown does not go down: $first then $(window_title "$main")"
screenshot strip.png
pass "strip 185 x 41, above, titled with the countdown"

# A left-button drag on the time moves the strip; one on the progress bar does not.
geometry=$(wait_settled "$main")
read -r x y _ _ <<<"$geometry"
move_expected=1 drag "$main" 60 15 60 40
wait_until is_at "$main" $((x + 60)) $((y + 40)) ||
  fail "the drag on the time moved the strip to $(client_geometry "$main") from $x,$y"
drag "$main" 70 34 60 40
holds_for 1 is_at "$main" $((x + 60)) $((y + 40)) ||
  fail "a drag on the progress bar moved the strip to $(client_geometry "$main")"
pass "dragged by the time only"

click_at "$main" 165 20 # ■
wait_idle_panel "$main" "no idle window after stop"
wait_until icon_name_is "$main" "Timer(待機中)" || fail "taskbar text after stop: $(icon_name "$main")"
wait_until has_frame "$main" || fail "no title bar after stop"
wait_until is_above "$main" || fail "the idle window is not above other windows"
pass "stop restores the titled 222 x 71 window"
