#!/usr/bin/env bash
# The program through Orca itself: a private session bus and AT-SPI bus, Orca driven by its own
# keys, and what it spoke read from its debug log. After each of Orca's keys the alarm that
# follows is spoken; the strip's ■ is reached by flat review and stops the countdown; the
# remaining time is read.
source "$(dirname "$0")/lib.sh"
skip_without orca python3 dbus-daemon

start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
launcher_pid=$!
orca_pid=""
# Orca ignores SIGTERM and SIGINT.
trap 'stop_program; [[ -z "$orca_pid" ]] || kill -KILL "$orca_pid" 2>/dev/null || true
      kill -TERM "$launcher_pid" 2>/dev/null || true; stop_session_bus' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

spoken=$out/orca-debug.log
rm -f "$spoken"
mkdir -p "$out/home" "$out/orca-prefs"
HOME=$out/home /usr/bin/python3 "$(dirname "$0")/orca_speech.py" "$spoken" "$out/orca-prefs" \
  >"$out/orca.log" 2>&1 &
orca_pid=$!

# What Orca spoke from line `from` of its log on, one utterance a line.
speech_since() {
  tail -n +"$1" "$spoken" 2>/dev/null | sed -n "s/.*SPEECH OUTPUT: '\(.*\)'[[{].*/\1/p"
}
said() { speech_since "$1" | tr '\n' '|'; }
mark() { wc -l <"$spoken" 2>/dev/null || echo 0; }
spoke() { speech_since "$1" | grep -qF -- "$2"; }
# Waits up to `seconds` until Orca spoke the text after line `from`.
wait_spoken() {
  local seconds=$1 from=$2 text=$3
  wait_for "$seconds" spoke "$from" "$text" ||
    fail "Orca did not speak '$text'; it spoke: $(said "$from")"
}
# Never --clearmodifiers: after Orca's own synthesised click it would release a button.
orca_key() { xdotool key "$@"; }

has_spoken() { grep -qs "SPEECH OUTPUT" "$spoken"; }
wait_for 30 has_spoken || fail "Orca spoke nothing: $(tail -5 "$out/orca.log")"

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
wait_spoken 20 1 "$idle_title"
echo "start-up: $(said 1)"
pass "Orca announces the program"

remaining() { window_title "$main"; }
shows_remaining_time() { [[ "$(remaining)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]]; }
is_idle() { title_is "$main" "$idle_title" && is_viewable "$main"; }

# A countdown read and stopped through Orca alone: its title, then flat review to the strip's ■.
# Five minutes (half a minute at the program's clock speed), for Orca's slow review.
at=$(mark)
click_at "$main" 175 58 # 時間
for _ in 1 2 3 4 5; do click_at "$main" 105 10; done # ▲ minute: 00:05
click_at "$main" 144 46 # start
wait_until shows_remaining_time || fail "the countdown did not start"
# The strip's time takes the screen reader's focus when the window manager activates the strip,
# which it does not always do: recorded, not required.
wait_for 10 spoke "$at" "残り時間" || echo "note: no focus on the strip's time was spoken"
echo "start: $(said "$at")"
at=$(mark)
orca_key Insert+KP_Enter
wait_spoken 10 "$at" "00:0"
echo "countdown, title: $(said "$at")"
pass "the remaining time is read"

# Flat review along the strip's line (its time, then its ■) to the ■, whose click stops the
# countdown.
last_said() { speech_since "$1" | tail -n 1; }
reviewed_stop() { [[ "$(last_said "$1")" == 停止* ]]; }
at=$(mark)
orca_key KP_Up
wait_for 5 spoke "$at" "停止" || fail "flat review did not read the strip's line: $(said "$at")"
for _ in 1 2 3; do
  item=$(mark)
  orca_key KP_Right
  wait_for 5 reviewed_stop "$item" && break
done
echo "flat review: $(said "$at")"
reviewed_stop "$item" || fail "flat review did not reach the strip's ■: $(said "$at")"
at=$(mark)
orca_key KP_Divide
wait_for 10 is_idle || fail "the flat review click on ■ did not stop the countdown"
echo "stopped: $(said "$at")"
pass "the strip's ■ is reached by flat review and stops the countdown"

# Alarms, each just after a different one of Orca's keys (read the title, where am I, and flat
# review's current, previous and next line, word and character): the message is spoken every
# time.
message="設定時間（00時間01分）が経過しました！"
alarm_window() { find_window "$message"; }
near_the_end() { [[ "$(remaining)" < "00:00:03" ]] || [[ -n "$(alarm_window)" ]]; }
for _ in 1 2 3 4; do click_at "$main" 105 62; done # ▼ minute: 00:01
round=0
for key in Insert+KP_Enter KP_Enter KP_Up KP_Begin KP_Home KP_Page_Up KP_Down KP_End KP_Left; do
  round=$((round + 1))
  at=$(mark)
  click_at "$main" 144 46 # start: the set time is still 00:01
  wait_until shows_remaining_time || fail "round $round: the countdown did not start"
  wait_for 20 near_the_end || fail "round $round: the countdown did not run down"
  orca_key "$key"
  wait_spoken 20 "$at" "$message"
  echo "alarm after $key: $(said "$at")"
  at=$(mark)
  id=$(alarm_window)
  [[ -n "$id" ]] || fail "round $round: no alarm window"
  click_at "$id" 10 95 # the left ■
  wait_for 10 is_idle || fail "round $round: the alarm did not close"
  wait_for 3 spoke "$at" "キラメトロ" || true
  echo "close: $(said "$at")"
done
pass "Orca spoke the alarm's message after each of its keys ($round alarms)"
