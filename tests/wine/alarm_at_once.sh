#!/usr/bin/env bash
# Alarms that are due the moment they are started: clock mode set to the current minute, and a
# duration of 00:00. Each comes up at once with its own message, and ■ brings the panel back.
source "$(dirname "$0")/lib.sh"

idle='キラメトロ（待機中）'
# Waits a few seconds (not a countdown's worth) for the alarm titled so.
alarm_at_once() {
  local title=$1 id=""
  # shellcheck disable=SC2317  # run by wait_for
  shown() {
    id=$(find_window "$title")
    [[ -n "$id" ]]
  }
  wait_for 10 shown || fail "no alarm '$title' at once; windows: $(wininfo)"
  echo "$id"
}
end_alarm() {
  click_at "$1" 12 95 # the left ■
  wait_until is_hidden "$1" || fail "■ does not end the alarm"
  wait_until has_width "$main" 222 || fail "no panel after the alarm"
  [[ "$(window_title "$main")" == "$idle" ]] || fail "title after the alarm: $(window_title "$main")"
}

start_program "@2024-01-01 09:05:30"
main=$(wait_window "$idle")
sleep 0.5
# Clock mode opens set to the current time, 09:05: ▶ rings at once although the strip counts
# towards 09:05 of the next day.
click_at "$main" 144 46
alarm=$(alarm_at_once '設定時刻（09時05分）になりました！')
end_alarm "$alarm"
pass "clock mode at the current minute rings at once"

click_at "$main" 175 58 # 時間
click_at "$main" 150 12 # the clock display: 00:00
click_at "$main" 144 46 # ▶
alarm=$(alarm_at_once '設定時間（00時間00分）が経過しました！')
end_alarm "$alarm"
pass "a duration of 00:00 rings at once"
