#!/usr/bin/env bash
# Alarms that are due the moment they are started: clock mode set to the current minute, and a
# duration of 00:00. Each comes up at once with its own message, and ■ brings the panel back.
source "$(dirname "$0")/lib.sh"

start_with_alarm_at_once
stop_alarm "$alarm" "$main"
pass "clock mode at the current minute rings at once"

click_at "$main" 175 58 # 時間
click_at "$main" 150 12 # the clock display: 00:00
click_at "$main" 144 46 # ▶
alarm=$(wait_alarm_at_once '設定時間（00時間00分）が経過しました！')
stop_alarm "$alarm" "$main"
pass "a duration of 00:00 rings at once"
