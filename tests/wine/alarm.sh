#!/usr/bin/env bash
# A short duration runs out in the Windows program: the flashing alarm window comes up above the
# strip, modal; a ■ dismisses it and restores the panel.
source "$(dirname "$0")/lib.sh"

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.5
start_one_minute_countdown "$main"
# The strip goes to the top left, out of the way of the alarm window that opens in the middle of
# the screen: the click on its ■ below must reach the strip itself.
wait_until has_width "$main" 185 || fail "no strip"
drag_window_to "$main" 60 15 10 10
strip_moved() { [[ "$(client_geometry "$main")" == "10 10 "* ]]; }
wait_until strip_moved || fail "the strip did not move to 10,10: $(client_geometry "$main")"
message='設定時間（00時間01分）が経過しました！'
alarm=$(wait_window "$message")
read -r _ _ w h < <(client_geometry "$alarm")
[[ "$w $h" == "672 190" ]] || fail "alarm window is $w x $h"
wait_until is_above "$alarm" || fail "the alarm window is not above other windows"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
strip_at=-1 alarm_at=-1 n=0
for id in $stacking; do
  ((id == main)) && strip_at=$n
  ((id == alarm)) && alarm_at=$n
  n=$((n + 1))
done
((alarm_at > strip_at)) || fail "the alarm window is not above the strip ($stacking)"

# The colour alternates every 750 ms: sample densely and count the changes.
colours=() changes=0 last=""
started=$(date +%s%N)
for ((i = 0; i < 12; i++)); do
  c=$(pixel "$alarm" 100 10)
  colours+=("$c")
  [[ -n "$last" && "$c" != "$last" ]] && changes=$((changes + 1))
  last=$c
  [[ "$c" == "#FF0000" && ! -f "$out/alarm-red.png" ]] && screenshot alarm-red.png
  [[ "$c" == "#FFFF00" && ! -f "$out/alarm-yellow.png" ]] && screenshot alarm-yellow.png
  sleep 0.25
done
for c in "${colours[@]}"; do
  [[ "$c" == "#FF0000" || "$c" == "#FFFF00" ]] || fail "a colour other than red and yellow: $c"
done
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
((changes >= 2 && changes <= elapsed_ms / 750 + 1)) ||
  fail "$changes colour changes in $elapsed_ms ms: ${colours[*]}"
pass "the alarm window flashes above the strip"

# Modal: the strip is disabled, its ■ does nothing, and the alarm has no taskbar entry.
[[ "$(field "$(wininfo_of "$message")" taskbar)" == 0 ]] || fail "the alarm has a taskbar entry"
strip_line=$(wininfo | grep ' class=KirametoroForm' | grep -v "title=$message")
[[ "$(field "$strip_line" enabled)" == 0 ]] || fail "the strip takes input: $strip_line"
# The strip's ■ lies outside the alarm window and its frame.
read -r sx sy _ _ < <(client_geometry "$main")
read -r ax ay aw ah < <(client_geometry "$alarm")
IFS=, read -r fl fr ft fb <<<"$(frame_extents "$alarm")"
((sx + 165 < ax - fl || sx + 165 >= ax + aw + fr || sy + 20 < ay - ft || sy + 20 >= ay + ah + fb)) ||
  fail "the strip's ■ at $((sx + 165)),$((sy + 20)) lies under the alarm window"
click_at "$main" 165 20   # the strip's ■
sleep 0.5
is_viewable "$alarm" || fail "a click on the strip's ■ ended the alarm"
read -r _ _ w _ < <(client_geometry "$main")
((w == 185)) || fail "a click on the strip's ■ stopped the countdown under the alarm"
pass "modal: the strip takes no clicks"

click_at "$alarm" 12 95   # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays"
wait_until has_width "$main" 222 || fail "no idle window after the alarm"
titled_idle() { [[ "$(window_title "$main")" == "キラメトロ（待機中）" ]]; }
wait_until titled_idle || fail "title after the alarm: $(window_title "$main")"
main_enabled() { [[ "$(field "$(wininfo_of 'キラメトロ（待機中）')" enabled)" == 1 ]]; }
wait_until main_enabled || fail "the main window stays disabled: $(wininfo_of 'キラメトロ（待機中）')"
# The keyboard goes to the main window again, not to the invisible application window.
wait_until bash -c "[[ \$(xdotool getactivewindow) == $main ]]" ||
  fail "the active window is $(xdotool getactivewindow), not the main window $main"
# The panel takes clicks again: ▲ minute changes the cells.
crop "$main" 70 19 50 33 "$out/minutes-before.png"
click_at "$main" 105 10
minutes_changed() {
  crop "$main" 70 19 50 33 "$out/minutes-after.png"
  ! same_image "$out/minutes-before.png" "$out/minutes-after.png"
}
wait_until minutes_changed || fail "the panel takes no clicks"
pass "a ■ ends the alarm and restores a working setting panel"

# A second alarm, closed from the keyboard: the same end as ■, and the window opens where it was.
read -r ax ay _ _ < <(client_geometry "$alarm")
click_at "$main" 105 62   # ▼ minute: back to 00:01
click_at "$main" 144 46   # start again
# About six seconds at ten times the speed; up to twenty on a loaded machine.
wait_for 20 is_viewable "$alarm" || fail "no second alarm"
read -r bx by _ _ < <(client_geometry "$alarm")
[[ "$bx $by" == "$ax $ay" ]] || fail "the second alarm opened at $bx,$by, not $ax,$ay"
xdotool windowactivate --sync "$alarm" key alt+F4
wait_until is_hidden "$alarm" || fail "Alt+F4 does not close the alarm window"
wait_until has_width "$main" 222 || fail "no idle window after Alt+F4"
kill -0 "$program_pid" || fail "the program ended with the alarm window"
pass "Alt+F4 ends a second alarm the same way"
