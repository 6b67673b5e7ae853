# shellcheck shell=bash
# The moments the pictures show, taken alike of the program on either desktop: idle in both
# modes, the countdown strip, and both phases of the alarm. Sourced after a lib.sh; the caller
# sets `pictures` (the folder), `prefix` and `suffix` (around each name) and defines
# `click WINDOW X Y` and `look WINDOW X Y` at the unscaled window's client coordinates.
#
# The wall clock stands still at 09:05:30 (an absolute libfaketime time), so every picture shows
# the same time whenever it is taken; the timers run on the real monotonic clock. The strip thus
# stays at its first remaining time, and the alarm comes from clock mode, set to the minute that
# stands.
: "${pictures:?set by the caller}" "${lime:?from lib.sh, sourced first}"
picture() { echo "$pictures/${prefix:-}$1${suffix:-}.png"; }
# A window with its frame, as a user sees it.
shot() { import -window "$1" -frame "$(picture "$2")"; }
top_of_minute_up_is() { [[ "$(look "$main" 105 1)" == "$1" ]]; }

take_moments() {
  start_program "2024-01-01 09:05:30"
  local main alarm c i
  main=$(wait_main_window)
  shot "$main" idle-clock-mode
  click "$main" 175 58 # 時間
  click "$main" 105 10 # ▲ minute: 00:01
  wait_until panel_is "$main" "$lime" || fail "no duration mode"
  # The pointer went off the window after the click; the picture waits until ▲ minute's hover
  # border (its top edge) has gone with it.
  wait_until top_of_minute_up_is "$lime" ||
    fail "▲ minute keeps its hover border: $(look "$main" 105 1) at its top edge"
  shot "$main" idle-duration-mode
  click "$main" 144 46 # start
  wait_until is_frameless "$main" || fail "no strip"
  wait_settled "$main" >/dev/null
  # The marker blinks: the picture shows "*", whose arms leave the middle of its left half empty
  # where "+" has its bar.
  for ((i = 0; i < 20; i++)); do
    [[ "$(look "$main" 11 15)" == "#000080" ]] && break
    sleep 0.1
  done
  shot "$main" strip
  click "$main" 165 20 # ■
  wait_until has_frame "$main" || fail "no panel after ■"
  wait_settled "$main" >/dev/null
  wait_until is_drawn "$main" || fail "the panel is not drawn"
  click "$main" 175 35 # 時刻: the set time is now, 09:05
  click "$main" 144 46 # start: the alarm goes off at once
  alarm=$(wait_window '設定時刻（09時05分）になりました！')
  rm -f "$(picture alarm-red)" "$(picture alarm-yellow)"
  for ((i = 0; i < 30; i++)); do
    c=$(look "$alarm" 100 10)
    for phase in red:#FF0000 yellow:#FFFF00; do
      name=alarm-${phase%%:*}
      [[ "$c" == "${phase#*:}" && ! -f "$(picture "$name")" ]] || continue
      shot "$alarm" "$name"
      # The phase may have changed while the picture was taken: take it again later.
      [[ "$(look "$alarm" 100 10)" == "$c" ]] || rm -f "$(picture "$name")"
    done
    [[ -f "$(picture alarm-red)" && -f "$(picture alarm-yellow)" ]] && break
    sleep 0.2
  done
}
