#!/usr/bin/env bash
# The window manager knows the alarm window belongs to the main window: transient for it and
# modal, so activating the main window (taskbar, Alt+Tab, `xdotool windowactivate`) leaves the
# alarm above it with the focus, and the two are minimised together.
source "$(dirname "$0")/lib.sh"

alarm_on_top() { is_stacked_above "$alarm" "$main" && is_active "$alarm"; }

start_with_alarm

transient_for_main() {
  local transient
  transient=$(xprop -id "$alarm" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
  [[ -n "$transient" ]] && ((transient == main))
}
wait_until transient_for_main ||
  fail "the alarm window is not transient for the main window ($(xprop -id "$alarm" WM_TRANSIENT_FOR))"
is_modal() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL; }
wait_until is_modal "$alarm" || fail "the alarm window is not modal: $(xprop -id "$alarm" _NET_WM_STATE)"
pass "transient for the main window and modal"

for ((round = 1; round <= 2; round++)); do
  xdotool windowactivate "$main" 2>/dev/null || true
  wait_until alarm_on_top || fail "round $round: the main window came over the alarm or kept the" \
    "focus (stacking $(stacking_index "$main") and $(stacking_index "$alarm"), active $(active_window))"
  holds_for 0.5 alarm_on_top || fail "round $round: activating the main window raised it over the alarm"
done
pass "activating the main window leaves the alarm above it with the focus"

xdotool windowminimize "$main"
wait_until is_iconic "$alarm" || fail "minimising the main window left the alarm window up"
xdotool windowactivate "$alarm" 2>/dev/null || xdotool windowmap "$alarm"
wait_until is_viewable "$alarm" || fail "the alarm window did not come back"
wait_until is_viewable "$main" || fail "the main window did not come back with the alarm"
wait_until is_stacked_above "$alarm" "$main" || fail "the alarm window came back under the main window"
pass "minimised and restored together"

# The window manager may still be placing the restored window: ■ is clicked where it stays.
wait_settled "$alarm" >/dev/null
click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" ||
  fail "the alarm window stays after ■ (at $(client_geometry "$alarm"), active $(active_window))"
pass "■ still ends the alarm"
