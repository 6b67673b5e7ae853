#!/usr/bin/env bash
# A one-minute countdown in the Windows program: the strip, the taskbar text, dragging the strip
# by its time (and not by a tap or by the bar), and stopping it.
source "$(dirname "$0")/lib.sh"

start_with_strip "@2024-01-01 09:05:30"
first=$(window_title "$main")
taskbar_counts() {
  [[ "$(wininfo | grep -c ' taskbar=1 ')" == 1 && "$(wininfo | grep ' taskbar=1 ')" == *" title=00:0"[01]:* ]]
}
wait_until taskbar_counts || fail "taskbar entry while counting: $(wininfo)"
strip_line=$(wininfo | grep ' class=KirametoroForm' | grep ' visible=1 ')
[[ "$(field "$strip_line" topmost)" == 1 ]] || fail "the strip is not topmost: $strip_line"
counts_down() { [[ "$(window_title "$main")" < "$first" ]]; }
wait_until counts_down || fail "the countdown does not go down: $first then $(window_title "$main")"
# The bar: yellow on navy, as the program asks of the system's progress bar.
wait_until pixel_is "$main" 5 33 "#FFFF00" || fail "the bar is $(pixel "$main" 5 33), not yellow"
wait_until pixel_is "$main" 141 33 "#000080" || fail "the bar's ground is $(pixel "$main" 141 33)"
screenshot strip.png
pass "strip 185 x 41, above, counting in its title and on the taskbar, yellow bar"

# A held left-button drag on the time moves the strip; one on the progress bar does not.
geometry=$(wait_settled "$main")
read -r x y _ _ <<<"$geometry"
x2=$((x + 60)) y2=$((y + 40))
drag "$main" 60 15 60 40
wait_until is_at "$main" "$x2" "$y2" ||
  fail "the drag on the time moved the strip to $(client_geometry "$main") from $x,$y"
drag "$main" 70 34 60 40
holds_for 1 is_at "$main" "$x2" "$y2" ||
  fail "a drag on the progress bar moved the strip to $(client_geometry "$main")"
# A tap (press and release at once) on the time starts no move: the pointer moving afterwards
# with no button held leaves the strip where it is.
tap_then_move "$main" 60 15 50 50
holds_for 1 is_at "$main" "$x2" "$y2" ||
  fail "a tap on the time started a move: $(client_geometry "$main") from $x2,$y2"
line=$(wininfo | grep ' class=KirametoroForm' | grep ' visible=1 ')
[[ "$(field "$line" client)" == "$x2,$y2,185,41" ]] || fail "Windows has the strip at $line"
pass "dragged by the time only, not by a tap"

click_at "$main" 165 20 # ■
wait_idle_panel "$main" "no idle window after stop"
wait_until has_frame "$main" || fail "no title bar after stop"
wait_until is_above "$main" || fail "the idle window is not above other windows"
taskbar_idle() { [[ "$(wininfo | grep ' taskbar=1 ')" == *" title=Timer(待機中)" ]]; }
wait_until taskbar_idle || fail "taskbar after stop: $(wininfo | grep ' taskbar=1 ')"
pass "stop restores the titled 222 x 71 window and the taskbar text"

# Closing the strip from the keyboard ends the program at once, with no alarm.
click_at "$main" 144 46 # start again
wait_strip "$main" "no strip the second time"
close_with_alt_f4 "$main"
wait_until has_ended || fail "closing the strip did not end the program"
pass "closing the strip ends the program"
