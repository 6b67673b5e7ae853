#!/usr/bin/env bash
# The program started plainly in a Wayland session, as a terminal or the menu starts it: in a
# nested KWin or mutter with XWayland, and with Qt's Wayland plugin (qt6-wayland) installed, so
# that Qt would pick a native Wayland window, which no compositor keeps above others. It runs
# through XWayland and keeps what it keeps on X11: the main window is centred, the strip stays
# above another window after that window was clicked, an X window and a native Wayland one (as
# the screen shows, not only as the compositor says), it drags by its time, the alarm comes above
# a window clicked after it, and its ■ ends it.
#   session.sh PROGRAM OUTPUT_DIR kwin|mutter
# shellcheck source-path=SCRIPTDIR source=../x11/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
# shellcheck source-path=SCRIPTDIR source=compositor.sh
source "$(dirname "${BASH_SOURCE[0]}")/compositor.sh"
compositor=${3:?usage: $0 PROGRAM OUTPUT_DIR kwin|mutter}

# Without the plugin Qt has no Wayland platform to pick, and a plain start would show nothing.
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  fail "Qt's Wayland plugin is not installed (qt6-wayland; scripts/setup test installs it)"

# What the screen showed at a failure.
describe_failure() {
  [[ -n "$xwayland_display" ]] || return 0
  screenshot failure.png
  echo "stacking: $(xprop -root _NET_CLIENT_LIST_STACKING); active: $(active_window)"
  echo "the program's windows: $(xdotool search --pid "$program_pid" 2>/dev/null | tr '\n' ' ')"
}

start_nested_compositor "$compositor"
pass "$compositor runs nested; XWayland is $DISPLAY, Wayland $WAYLAND_DISPLAY"

# The ■ of the strip (the stop button) as the screen shows it: what a window above would hide.
# The button covers all of its crop, so it looks the same wherever the strip is.
stop_button_area=(146 0 39 41)
stop_button() { crop "$1" "${stop_button_area[@]}" "$2"; }
# Takes the ■ as the strip paints it into stop.png: two crops in a row alike, with the ■'s black
# square in the middle of the button's grey face. The screen can show a window's new place a
# moment after X reports it, so a first crop can still hold what lies beneath, or nothing yet.
takes_stop_button() {
  crops_alike "$1" "${stop_button_area[@]}" "$out/stop.png" || return 1
  local square_and_face
  square_and_face=$(convert "$out/stop.png" -format '%[hex:p{19,20}] %[hex:p{5,5}]' info:)
  [[ "$square_and_face" == "000000"*" F0F0F0"* ]]
}
shows_stop_button() {
  stop_button "$1" "$out/stop-now.png"
  same_image "$out/stop-now.png" "$out/stop.png"
}
# Where the strip is and what the root holds, for a ■ that does not show as it did (stop.png, the
# ■ as painted, and stop-now.png, the last look, stay in the output folder).
stop_button_failure() {
  fail "the strip's ■ does not show as painted: the strip at $(client_geometry "$main") on a" \
    "root of $(xwininfo -root | awk '/^  Width/ {w=$2} /^  Height/ {h=$2} END {print w "x" h}')"
}

# --- The main window and the strip ---
start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
pass "the main window is an X window, centred at $(client_geometry "$main")" \
  "in the frame $(frame_extents "$main")"
screenshot idle.png

start_one_minute_countdown "$main"
wait_strip "$main"
wait_until is_above "$main" || fail "the strip is not above other windows"
wait_until is_frameless "$main" || fail "the strip has a frame: $(frame_extents "$main")"
read -r sx sy _ _ < <(wait_settled "$main")
stop_button "$main" "$out/stop.png"
wait_until takes_stop_button "$main" || stop_button_failure

# Another window over the strip's place, clicked where the strip is not: it takes the focus and
# comes up, but stays below the strip.
open_other_window "400x240+$((sx - 100))+$((sy - 100))"
click_to_activate "$other" 20 20
wait_until is_stacked_above "$main" "$other" ||
  fail "the strip is below the clicked window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
holds_for 1 shows_stop_button "$main" || {
  screenshot strip-covered.png
  fail "the clicked window covers the strip's ■ on the screen (strip-covered.png)"
}
screenshot strip-above.png
pass "the strip stays above a window clicked after it ($clicks clicks), on the screen"

stop_other_windows
drag_window_to "$main" 60 15 100 100
wait_until is_at "$main" 100 100 ||
  fail "a drag by the time put the strip at $(client_geometry "$main")"
pass "the strip drags by its time"

# A native Wayland window, as most programs in a Wayland session are (another copy of the program
# on Qt's Wayland platform), with the strip dragged onto its setting panel, then clicked on its
# 時間 below the strip: its panel turns lime, and the strip still shows above it.
open_native_window
drag_window_to "$main" 60 15 "$native_x" "$native_y"
wait_until is_at "$main" "$native_x" "$native_y" ||
  fail "the strip dragged to $native_x,$native_y is at $(client_geometry "$main")"
wait_until shows_stop_button "$main" || stop_button_failure
native_is_lime() {
  [[ "$(import -window root -crop "1x1+$((native_x + 218))+$((native_y + 68))" +repage \
    -depth 8 txt:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p')" == "$lime" ]]
}
pointer_xdotool mousemove $((native_x + 175)) $((native_y + 58)) click 1
pointer_off_windows
wait_until native_is_lime || fail "the click on the native window's 時間 did not reach it"
holds_for 1 shows_stop_button "$main" || {
  screenshot strip-covered-native.png
  fail "the clicked native Wayland window covers the strip's ■ (strip-covered-native.png)"
}
screenshot strip-above-native.png
pass "the strip stays above a native Wayland window clicked after it"

click_at "$main" 165 20 # the strip's ■
wait_idle_panel "$main" "no idle panel after the strip's ■"
stop_program
stop_other_windows

# --- The alarm ---
start_with_alarm
read -r ax ay _ _ < <(wait_settled "$alarm")
wait_alarm_in_front "$alarm"
# Another window over the alarm's left part, its flashing and its left ■, clicked where the
# alarm is not.
open_other_window "300x200+$((ax - 100))+$((ay - 40))"
click_to_activate "$other" 20 20
wait_until is_stacked_above "$alarm" "$other" ||
  fail "the alarm is below the clicked window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
check_flashing "$alarm"
screenshot alarm-above.png
pass "the alarm stays above a window clicked after it, flashing on the screen"

stop_alarm "$alarm" "$main"
pass "the alarm's ■ ends it"
