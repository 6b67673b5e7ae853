#!/usr/bin/env bash
# The window manager knows the alarm window belongs to the main window: transient for it and
# modal, so activating the main window (taskbar, Alt+Tab, `xdotool windowactivate`) leaves the
# alarm above it with the focus, and the two are minimised together.
source "$(dirname "$0")/lib.sh"

idle='キラメトロ（待機中）'
alarm_title='設定時間（00時間01分）が経過しました！'

# Position in _NET_CLIENT_LIST_STACKING, bottom first; -1 when not listed.
stacking_index() {
  local n=0 id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    ((id == $1)) && echo "$n" && return 0
    n=$((n + 1))
  done
  echo -1
}
alarm_above_main() { (($(stacking_index "$alarm") > $(stacking_index "$main"))); }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
alarm_active() { (($(active_window) == alarm)); }
is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window "$idle")
sleep 0.3
click_at "$main" 175 58 # 時間
click_at "$main" 105 10 # ▲ minute: 00:01
click_at "$main" 144 46 # start
alarm=$(wait_window "$alarm_title")
sleep 0.5

transient=$(xprop -id "$alarm" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[[ -n "$transient" ]] && ((transient == main)) ||
  fail "the alarm window is not transient for the main window ($(xprop -id "$alarm" WM_TRANSIENT_FOR))"
xprop -id "$alarm" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
  fail "the alarm window is not modal: $(xprop -id "$alarm" _NET_WM_STATE)"
pass "transient for the main window and modal"

for ((round = 1; round <= 2; round++)); do
  xdotool windowactivate "$main" 2>/dev/null || true
  sleep 0.5
  alarm_above_main || fail "round $round: activating the main window raised it over the alarm"
  wait_until alarm_active || fail "round $round: the focus stayed on the main window"
done
pass "activating the main window leaves the alarm above it with the focus"

xdotool windowminimize "$main"
wait_until is_iconic "$alarm" || fail "minimising the main window left the alarm window up"
xdotool windowactivate "$alarm" 2>/dev/null || xdotool windowmap "$alarm"
wait_until is_viewable "$alarm" || fail "the alarm window did not come back"
wait_until is_viewable "$main" || fail "the main window did not come back with the alarm"
alarm_above_main || fail "the alarm window came back under the main window"
pass "minimised and restored together"

click_at "$alarm" 12 95 # the left ■
wait_until is_hidden "$alarm" || fail "the alarm window stays after ■"
pass "■ still ends the alarm"
