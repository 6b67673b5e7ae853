#!/usr/bin/env bash
# Switching between the panel and the strip changes the border, the size and the layer at once;
# whatever order the window manager applies them in, each start ends at 185 x 41 without a frame
# and each stop at 222 x 71 with one. Repeated, since the order varies from one switch to the next.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
click_at "$main" 175 58 # 時間
click_at "$main" 105 10 # ▲ minute: 00:01
# What the window manager and the program hold at a failure.
describe_failure() {
  echo "title '$(window_title "$main")', state $(xprop -id "$main" _NET_WM_STATE | sed 's/.*= //')"
  echo "frame $(frame_extents "$main"), client $(client_geometry "$main")"
  screenshot failure.png
}
# Settled: the same size for a second.
settles_at() { wait_until has_size "$main" "$1" "$2" && holds_for 1 has_size "$main" "$1" "$2"; }

cycles=${STRIP_CYCLES:-10}
for ((cycle = 1; cycle <= cycles; cycle++)); do
  # Now and then the focus is elsewhere when the switch comes (the desktop's own window).
  if ((cycle % 2 == 0)); then xdotool windowactivate "$(xprop -root _NET_SUPPORTING_WM_CHECK |
    sed 's/.*# //')" 2>/dev/null || true; fi
  click_at "$main" 144 46 # start
  settles_at 185 41 || fail "start $cycle: the strip is $(size_of "$main")"
  wait_until is_frameless "$main" || fail "start $cycle: the strip has a frame"
  click_at "$main" 165 20 # ■
  settles_at 222 71 || fail "stop $cycle: the panel is $(size_of "$main")"
done
pass "$cycles switches each way ended at 185 x 41 and 222 x 71"
