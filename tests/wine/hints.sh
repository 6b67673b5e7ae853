#!/usr/bin/env bash
# Hints: resting the pointer on an element shows its hint below the pointer, another element
# shows another hint, the hints of the step buttons follow the mode, and the hint goes when the
# pointer leaves the window.
source "$(dirname "$0")/lib.sh"

# Rests the pointer on a point of the main window and crops the hint that comes, below the
# pointer, into FILE.
hint_at() {
  local x=$1 y=$2 file=$3 hx hy w h
  rest_pointer_on "$main" "$x" "$y"
  read -r hx hy w h <<<"$hint_geometry"
  eval "$(xdotool getmouselocation --shell)"
  ((hy > Y && hy - Y < 40 && hx > X - w && hx <= X + 10)) ||
    fail "the hint at $hx,$hy ($w x $h) is not below the pointer at $X,$Y"
  crop_hint "$file"
}
differ() { ! same_image "$1" "$2"; }

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
hint_at 43 10 "$out/hour-clock.png"   # ▲ hour: 時刻を１時間進める
hint_at 105 10 "$out/minute-clock.png" # ▲ minute: 時刻を１分進める
differ "$out/hour-clock.png" "$out/minute-clock.png" || fail "▲ hour and ▲ minute show one hint"
hint_at 150 12 "$out/display.png" # the clock display
differ "$out/display.png" "$out/hour-clock.png" || fail "the clock display shows ▲ hour's hint"
pass "each element shows its own hint below the pointer"

click_at "$main" 175 58 # 時間
hint_at 43 10 "$out/hour-duration.png" # 時間を１時間増やす
differ "$out/hour-duration.png" "$out/hour-clock.png" || fail "▲ hour's hint did not follow the mode"
click_at "$main" 191 35 # 時刻
hint_at 43 10 "$out/hour-clock-again.png"
same_image "$out/hour-clock-again.png" "$out/hour-clock.png" ||
  fail "back in clock mode, ▲ hour's hint is not the first one"
pass "the step buttons' hints follow the mode"

pointer_leaves_hint
pass "the hint goes with the pointer"

# On the strip, the time shows the mode hint the window sets; the hint of the bevel beneath it
# does not show through. The probe reads the tooltip's text.
shown_tip() { wininfo | grep ' class=tooltips_class32' | grep ' visible=1 ' | sed -n 's/.* title=//p'; }
tip_is() { [[ "$(shown_tip)" == "$1" ]]; }
start_one_minute_countdown "$main"
wait_strip "$main"
rest_pointer_on "$main" 60 15
wait_for 10 tip_is '時間モード（00時間01分）' || fail "the hint over the strip's time reads '$(shown_tip)'"
rest_pointer_on "$main" 165 20
wait_for 10 tip_is 'タイマーを中断' || fail "the hint over the strip's ■ reads '$(shown_tip)'"
pass "the strip's time shows the mode hint, its ■ its own"
