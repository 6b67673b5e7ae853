#!/usr/bin/env bash
# The program opens its main window centred, above other windows, and closing it ends it.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30"
main=$(wait_window "$idle_title")
wait_until is_above "$main" || fail "the main window is not above other windows"
wait_until has_size "$main" 223 71 || fail "client area $(size_of "$main"), not 223 x 71"
wait_until icon_name_is "$main" "Timer(待機中)" || fail "taskbar text '$(icon_name "$main")'"

# Centred with the frame the window manager gave it on the 1024 x 768 screen (once that frame
# is known: the window comes up centred by a guess, then by the real one), and it stays there.
wait_until is_centred "$main" ||
  fail "client at $(client_geometry "$main"), expected $expected_x,$expected_y (frame $(frame_extents "$main"))"
geometry=$(client_geometry "$main")
holds_for 1 geometry_is "$main" "$geometry" || fail "moved from $geometry to $(client_geometry "$main")"
pass "centred, 223 x 71, above, titled"

# The digit cells show the start time on the aqua panel, and the clock display ticks.
wait_until panel_is "$main" "$aqua" || fail "the setting panel is not aqua"
clock_display() { crop "$main" 126 4 90 19 "$1"; }
clock_display "$out/clock-before.png"
clock_ticked() {
  clock_display "$out/clock-now.png"
  ! same_image "$out/clock-before.png" "$out/clock-now.png"
}
wait_until clock_ticked || fail "the clock display stands still"
screenshot idle.png
pass "the clock display ticks"

# A right-button press anywhere does nothing.
click_at "$main" 60 15 3
holds_for 0.5 geometry_is "$main" "$geometry" || fail "a right press moved the window"

# Closing the window ends the program.
close_with_alt_f4 "$main"
wait_until has_ended || fail "the program did not end"
pass "closing ends the program"
