#!/usr/bin/env bash
# Real clicks on the step buttons and the radio buttons change what the digit cells show.
source "$(dirname "$0")/lib.sh"

reference_cells "@2024-01-01 09:06:30" "$out/cells-0906.png"
reference_cells "@2024-01-01 21:05:30" "$out/cells-2105.png"
reference_cells "@2024-01-01 00:00:30" "$out/cells-0000.png"

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
click_at "$main" 105 10 # ▲ minute
wait_until shows_cells "$main" "$out/cells-0906.png" || fail "+1 minute does not show 09:06"
click_at "$main" 105 62 # ▼ minute
click_at "$main" 17 10  # ▲ 12 hours
wait_until shows_cells "$main" "$out/cells-2105.png" || fail "-1 min, +12 h does not show 21:05"
pass "step buttons"

click_at "$main" 175 58 # 時間: duration mode clears the set time on a lime panel
wait_until shows_cells "$main" "$out/cells-0000.png" || fail "duration mode does not show 00:00"
wait_until panel_is "$main" "$lime" || fail "the panel is not lime in duration mode"
screenshot duration-mode.png
click_at "$main" 175 35 # 時刻 again: aqua
wait_until panel_is "$main" "$aqua" || fail "the panel is not aqua in clock mode"
pass "mode radio buttons"
