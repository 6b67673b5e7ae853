#!/usr/bin/env bash
# What a screen reader finds in the Windows program through Microsoft Active Accessibility
# (oleacc): every control of both windows with its Japanese name, role, state and press action,
# only what shows counted as visible; and the presses it makes, each one click, driving the
# program from setting a duration through the countdown to the end of the alarm.
source "$(dirname "$0")/lib.sh"

oleaccprobe_exe=$(dirname "$wininfo_exe")/oleaccprobe.exe
# What the probe lists in the window titled $1 (see probe/oleacc_probe.cpp).
accessible() { "$wine" "$oleaccprobe_exe" list "$1" 2>&1 | tr -d '\r'; }
# A screen reader's press on the first child of window $1 named $2.
press() { "$wine" "$oleaccprobe_exe" press "$1" "$2" 2>&1 | tr -d '\r' || fail "press $2: failed"; }
# The probe's line of the child of window $1 named $2 (the first, when two share the name).
child() { accessible "$1" | awk -F'\t' -v name="name=$2" '$1 == "child" && $5 == name' | head -n 1; }
# One field of a probe line: tab_field LINE NAME.
tab_field() { tr '\t' '\n' <<<"$1" | sed -n "s/^$2=//p"; }
child_field() { tab_field "$(child "$1" "$2")" "$3"; }
has_state() { [[ ",$(child_field "$1" "$2" state)," == *",$3,"* ]]; }
# shellcheck disable=SC2053  # $3 is a pattern
value_is() { [[ "$(child_field "$1" "$2" value)" == $3 ]]; }
shows() { ! has_state "$1" "$2" invisible; }
hidden() { has_state "$1" "$2" invisible; }
# The set time, which the four digit cells show, read as one value.
cells() { child_field "$1" 設定 value; }
cells_are() { [[ "$(cells "$1")" == "$2" ]]; }
# What a reader that follows the mouse finds at client point $2,$3 of X window $1.
found_at() {
  local x y
  read -r x y _ _ < <(client_geometry "$1")
  "$wine" "$oleaccprobe_exe" at $((x + $2)) $((y + $3)) 2>&1 | tr -d '\r' | sed -n 's/^at\tname=//p'
}
finds_at() { [[ "$(found_at "$1" "$2" "$3")" == "$4" ]]; }
# Whether the program has told a watching screen reader of this event: its kind, name and value
# (tab-separated), the state and time the probe adds left aside.
events() { tr -d '\r' <"$out/events.txt" | grep '^event' | cut -f1-4; }
told() { events | grep -qxF "$(printf 'event\t%s' "$1")"; }
told_like() { events | grep -qP "^event\t$1\$"; }

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
# The strip's title is the remaining time: the main window is named by its handle.
main_handle=$(awk '{print $2}' <<<"$(main_line)")
[[ -n "$main_handle" ]] || fail "the probe does not see the main window: $(wininfo)"
# A screen reader listening to the program's events throughout (ended with Wine at the end).
"$wine" "$oleaccprobe_exe" watch "$main_handle" 170 >"$out/events.txt" 2>&1 &
wait_until grep -q watching "$out/events.txt" || fail "the event probe: $(cat "$out/events.txt")"

# The main window: all nineteen controls, each with its name, role and press action; what the
# setting panel covers (the strip) is not visible.
expected="\
残り時間 text hidden -
停止 pushbutton hidden 押す
残り時間の割合 progressbar hidden -
時を上げる pushbutton shown 押す
分を上げる pushbutton shown 押す
時を下げる pushbutton shown 押す
分を下げる pushbutton shown 押す
設定 text shown -
分を大きく上げる pushbutton shown 押す
分を大きく下げる pushbutton shown 押す
時を大きく下げる pushbutton shown 押す
時を大きく上げる pushbutton shown 押す
時計 pushbutton shown 押す
開始 pushbutton shown 押す
時刻 radiobutton shown 押す
時間 radiobutton shown 押す"
listing=$(accessible "$main_handle")
echo "$listing" >"$out/main-idle.txt"
[[ "$(head -n 1 <<<"$listing")" == "window	role=client	"*"	name=$idle_title	"* ]] ||
  fail "the main window's object: $listing"
found=$(awk -F'\t' '$1 == "child"' <<<"$listing" | while IFS=$'\t' read -r _ _ role state name _ action _; do
  shown=shown
  [[ ",${state#state=}," == *,invisible,* ]] && shown=hidden
  action=${action#action=}
  echo "${name#name=} ${role#role=} $shown ${action:--}"
done)
[[ "$found" == "$expected" ]] || fail "the main window's controls differ:
$(diff <(echo "$expected") <(echo "$found") || true)
probe: $listing"
pass "all 16 controls of the main window with their Japanese names, roles and actions"

# Values and states: the clock display reads the time, the set time is one read-only value.
value_is "$main_handle" 時計 "09:0[5-9]:[0-5][0-9]" ||
  fail "the clock display reads '$(child_field "$main_handle" 時計 value)'"
# Clock mode opens set to the minute the program started in: 09:05 as the clock starts, a minute
# later when Wine took more than three seconds to start (the clock runs ten times as fast).
start_cells=$(cells "$main_handle")
[[ "$start_cells" =~ ^09時0([5-8])分$ ]] || fail "the set time reads $start_cells, not the minute of the start"
next_cells="09時0$((BASH_REMATCH[1] + 1))分"
has_state "$main_handle" 設定 readonly || fail "the set time is not read-only: $(child "$main_handle" 設定)"
# Only what can take a focus says so: never a step button.
! has_state "$main_handle" 分を上げる focusable || fail "a step button says it is focusable: $(child "$main_handle" 分を上げる)"
has_state "$main_handle" 時刻 checked || fail "時刻 is not checked: $(child "$main_handle" 時刻)"
pass "the clock display and the set time are values; the set time is read-only"

# A reader that follows the mouse: the drawn elements on the setting panel are found there.
for point in "105 10 分を上げる" "200 10 時計" "20 30 設定"; do
  read -r x y name <<<"$point"
  wait_until finds_at "$main" "$x" "$y" "$name" ||
    fail "at $x,$y a client finds '$(found_at "$main" "$x" "$y")', not $name"
done
pass "at a point a client finds the element drawn there"

# The strip's ■ under the panel takes no press: it would start the countdown.
press "$main_handle" 停止
holds_for 1 title_is "$main" "$idle_title" || fail "a press on the covered ■ acted: $(window_title "$main")"
pass "the covered ■ takes no press"

# One press of the screen reader is one click: ▲ minute steps the set time one minute, and no
# further.
press "$main_handle" 分を上げる
wait_until cells_are "$main_handle" "$next_cells" || fail "▲ minute by the screen reader: $(cells "$main_handle")"
holds_for 1 cells_are "$main_handle" "$next_cells" || fail "one press stepped more than once: $(cells "$main_handle")"
wait_until told "valuechange	name=設定	value=$next_cells" ||
  fail "no value change of the set time told: $(cat "$out/events.txt")"
pass "accDoDefaultAction on ▲ steps the minute once, and the new set time is told"

# A two-minute countdown set and started through the screen reader alone. Two minutes at ten
# times the speed are twelve seconds: the strip's checks below are each a run of the probe, and
# on a loaded machine one minute could end before they were done.
press "$main_handle" 時間
wait_until has_state "$main_handle" 時間 checked || fail "時間 is not checked: $(child "$main_handle" 時間)"
wait_until cells_are "$main_handle" 00時間00分 || fail "duration mode reads $(cells "$main_handle")"
press "$main_handle" 分を上げる
wait_until cells_are "$main_handle" 00時間01分 || fail "▲ minute in duration mode: $(cells "$main_handle")"
press "$main_handle" 分を上げる
wait_until cells_are "$main_handle" 00時間02分 || fail "▲ minute twice in duration mode: $(cells "$main_handle")"
alarm_title='設定時間（00時間02分）が経過しました！'
press "$main_handle" 開始
wait_strip "$main"
# Out of the way of the alarm window, which opens in the middle of the screen within seconds.
drag_window_to "$main" 60 15 10 10
wait_until is_at "$main" 10 10 || fail "the strip did not move to 10,10: $(client_geometry "$main")"
# The strip: its time and ■ show now, the panel no longer does.
strip_shows() { shows "$main_handle" 残り時間 && shows "$main_handle" 停止; }
wait_until strip_shows || fail "the strip's elements are not visible: $(accessible "$main_handle")"
panel_gone() { hidden "$main_handle" 時を上げる && hidden "$main_handle" 開始; }
wait_until panel_gone || fail "the panel is still visible: $(accessible "$main_handle")"
value_is "$main_handle" 残り時間 "00:0[012]:[0-5][0-9]" ||
  fail "the remaining time reads '$(child_field "$main_handle" 残り時間 value)'"
told_strip() {
  told_like 'show\tname=残り時間\tvalue=00:0[012]:[0-5]\d' && told_like 'focus\tname=残り時間\t.*' &&
    told "show	name=停止	value=" && told "hide	name=開始	value="
}
wait_until told_strip || fail "the strip's showing is not told: $(cat "$out/events.txt")"
strip_found() { finds_at "$main" 60 10 残り時間 && finds_at "$main" 165 20 停止; }
wait_until strip_found ||
  fail "on the strip a client finds '$(found_at "$main" 60 10)' and '$(found_at "$main" 165 20)'"
pass "the strip's time and ■ visible, the panel hidden, and told so, with the focus on the time"

# The bar reads the share still remaining; one object of the strip has the focus.
[[ "$(child_field "$main_handle" 残り時間の割合 value)" =~ ^[0-9]+%$ ]] ||
  fail "the bar has no value: $(child "$main_handle" 残り時間の割合)"
focused_count() { accessible "$1" | awk -F'\t' '$1 == "child" && $4 ~ /focused/' | grep -c . || true; }
(($(focused_count "$main_handle") == 1)) || fail "not one focused object on the strip: $(accessible "$main_handle")"
pass "the bar has its value; one object of the strip is focused"

# The alarm: an alert named by its message, both ■ pressable, the first one focused.
alarm=$(wait_window "$alarm_title")
alarm_listing() { accessible "$alarm_title"; }
listing=$(alarm_listing)
echo "$listing" >"$out/alarm.txt"
[[ "$(head -n 1 <<<"$listing")" == "window	role=alert	"*"	name=$alarm_title	"* ]] ||
  fail "the alarm window's object: $listing"
stops=$(awk -F'\t' '$1 == "child" && $5 == "name=アラームを止める" && $3 == "role=pushbutton" && $7 == "action=押す"' <<<"$listing")
(($(grep -c . <<<"$stops") == 2)) || fail "not two ■ in the alarm window: $listing"
first_focused() { [[ "$(alarm_listing | awk -F'\t' '$1 == "child"' | head -n 1)" == *state=*focused* ]]; }
wait_until first_focused || fail "the first ■ has not the focus: $(alarm_listing)"
alarm_told() { told "alert	name=$alarm_title	value=" && told "focus	name=アラームを止める	value="; }
wait_until alarm_told || fail "the alert and its focus are not told: $(cat "$out/events.txt")"
pass "the alarm is an alert named by its message, told as such, with both ■ and the focus on the first"
(($(focused_count "$main_handle") == 0)) ||
  fail "the main window under the alarm still has a focused object: $(accessible "$main_handle")"
(($(focused_count "$alarm_title") == 1)) || fail "not one focused ■: $(alarm_listing)"
pass "one focused object: the alarm's ■, none in the main window under it"

# While counting, the remaining time was told at most once in ten seconds; no focus event ever
# named an element that does not show. Each event is stamped with the moment the program sent
# it (the probe may handle it seconds later on a loaded machine); 9.5 s leaves room for the
# system tick count's coarser steps beside the program's own clock.
paced() {
  tr -d '\r' <"$out/events.txt" | awk -F'\t' '$2 == "valuechange" && $3 == "name=残り時間" {
    sub("ms=", "", $6); if (seen && $6 - last < 9500) bad = 1; last = $6; seen = 1 }
    END { exit bad }'
}
paced || fail "the remaining time was told more often than once in 10 s: $(grep -c 'valuechange.name=残り時間' "$out/events.txt")"
hidden_focus=$(tr -d '\r' <"$out/events.txt" | awk -F'\t' '$2 == "focus" && $5 ~ /invisible/')
[[ -z "$hidden_focus" ]] || fail "a focus event on an element that does not show: $hidden_focus"
pass "the remaining time told at most once in 10 s; no focus on anything hidden"

press "$alarm_title" アラームを止める
wait_until is_hidden "$alarm" || fail "the screen reader's ■ does not end the alarm"
wait_idle_panel "$main" "no idle panel after the screen reader's ■"
wait_until shows "$main_handle" 開始 || fail "the panel is not visible again: $(accessible "$main_handle")"
pass "the alarm's ■ pressed by the screen reader ends it"
