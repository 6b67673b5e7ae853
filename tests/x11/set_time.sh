#!/usr/bin/env bash
# Real clicks on the step buttons and the radio buttons change what the digit cells show.
source "$(dirname "$0")/lib.sh"

# Reference crops of the cells, rendered by the program itself at known clock readings. The
# hour pair and the minute pair only: the panel colour shows between them.
cells() {
  crop "$1" 8 19 50 33 "$out/hours.png"
  crop "$1" 70 19 50 33 "$out/minutes.png"
  convert "$out/hours.png" "$out/minutes.png" +append "$2"
}
reference() {
  start_program "$1"
  local id
  id=$(wait_window 'キラメトロ（待機中）')
  sleep 0.5
  cells "$id" "$out/$2"
  stop_program
}
reference "@2024-01-01 09:06:30" cells-0906.png
reference "@2024-01-01 21:05:30" cells-2105.png
reference "@2024-01-01 00:00:30" cells-0000.png

start_program "@2024-01-01 09:05:30"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.5
click_at "$main" 105 10   # ▲ minute
sleep 0.3
cells "$main" "$out/after-minute.png"
same_image "$out/after-minute.png" "$out/cells-0906.png" || fail "+1 minute does not show 09:06"
click_at "$main" 105 62   # ▼ minute
click_at "$main" 17 10    # ▲ 12 hours
sleep 0.3
cells "$main" "$out/after-hours.png"
same_image "$out/after-hours.png" "$out/cells-2105.png" || fail "-1 min, +12 h does not show 21:05"
pass "step buttons"

click_at "$main" 175 58   # 時間: duration mode clears the set time on a lime panel
sleep 0.3
cells "$main" "$out/duration.png"
same_image "$out/duration.png" "$out/cells-0000.png" || fail "duration mode does not show 00:00"
[[ "$(pixel "$main" 2 2)" == "#00FF00" ]] || fail "the panel is not lime in duration mode"
screenshot duration-mode.png
click_at "$main" 175 35   # 時刻 again: aqua
sleep 0.3
[[ "$(pixel "$main" 2 2)" == "#00FFFF" ]] || fail "the panel is not aqua in clock mode"
pass "mode radio buttons"
