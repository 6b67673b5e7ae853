#!/usr/bin/env bash
# A short duration runs out: the flashing alarm window comes up and a ■ dismisses it.
source "$(dirname "$0")/lib.sh"

# Ten times faster clock: the one-minute countdown runs out in about six seconds.
start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.3
start_one_minute_countdown "$main"
message='設定時間（00時間01分）が経過しました！'
alarm=$(wait_window "$message")
read -r ax ay w h < <(client_geometry "$alarm")
[[ "$w $h" == "672 190" ]] || fail "alarm window is $w x $h"
# Centred by its outer size, with the frame the window manager gave it.
alarm_centred() {
  read -r ax ay _ _ < <(client_geometry "$alarm")
  IFS=, read -r left right top bottom < <(frame_extents "$alarm")
  expected_x=$(((1024 - (left + w + right)) / 2 + left))
  expected_y=$(((768 - (top + h + bottom)) / 2 + top))
  ((ax == expected_x && ay == expected_y))
}
wait_until alarm_centred ||
  fail "alarm window at $ax,$ay, expected $expected_x,$expected_y (frame $left,$right,$top,$bottom)"
# Above the strip: later in the stacking list.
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

click_at "$alarm" 12 95   # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays"
wait_until has_width "$main" 222 || fail "no idle window after the alarm"
[[ "$(window_title "$main")" == "キラメトロ（待機中）" ]] || fail "title after the alarm"
pass "a ■ ends the alarm and restores the setting panel"
