#!/usr/bin/env bash
# The program through Orca itself: a private session bus and AT-SPI bus, Orca driven by its own
# keys, and what it spoke read from its debug log. After each of Orca's keys the alarm that
# follows is spoken; the strip's ■ is reached by flat review and stops the countdown; the
# remaining time is read.
source "$(dirname "$0")/lib.sh"
skip_without orca python3 dbus-daemon

# Orca refuses to run beside another Orca of the same user (a user's own screen reader, or this
# test run elsewhere): the test then skips, and never replaces it.
other_orca_message="Another screen reader process is already running"
skip() {
  echo "SKIP: $*"
  exit 77
}
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "$other_orca_message (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' '))"
fi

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
refused() { grep -qsF "$other_orca_message" "$out/orca.log"; }
spoken_or_refused() { has_spoken || refused; }
wait_for 30 spoken_or_refused || fail "Orca spoke nothing: $(tail -5 "$out/orca.log")"
# Another Orca started in the meantime.
if refused; then
  orca_pid=""
  skip "$(head -n 1 "$out/orca.log")"
fi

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
stopped_at=$at
orca_key KP_Divide
wait_for 10 is_idle || fail "the flat review click on ■ did not stop the countdown"
echo "stopped: $(said "$at")"
pass "the strip's ■ is reached by flat review and stops the countdown"

# Flat review after five countdowns offers what it offers a fresh client: every step button, ▶
# and the set time while idle, 停止 while counting. Orca keeps every state it read, so each
# must have been told again when it changed back.
# Each review key waits until Orca spoke its answer, as a listener does before the next.
utterances() {
  local count
  count=$(grep -c "SPEECH OUTPUT" "$spoken" 2>/dev/null)
  echo "${count:-0}"
}
said_more() { (($(utterances) > $1)); }
review_key() {
  local before
  before=$(utterances)
  orca_key "$1"
  wait_for 5 said_more "$before" || true
}
review_window() {
  review_key Insert+KP_Home
  for _ in 1 2 3 4; do review_key KP_Page_Up; done
}
# The set time is read as one value, 00時間05分.
panel_names=(時を大きく上げる 時を上げる 分を大きく上げる 分を上げる 時を大きく下げる 時を下げる
  分を大きく下げる 分を下げる 開始 00時間05分)
reviewed_all() {
  local from=$1 name
  shift
  for name in "$@"; do spoke "$from" "$name" || return 1; done
}
# Orca works through the program's events behind time: a review waits until it has heard where
# the focus went.
review_idle() {
  wait_for 20 spoke "$focus_from" "radio button" ||
    fail "$1: Orca did not speak the focus on the mode button: $(said "$focus_from")"
  echo "$1, the stop: $(said "$focus_from")"
  at=$(mark)
  review_window
  wait_for 10 reviewed_all "$at" "${panel_names[@]}" ||
    fail "$1: flat review of the idle window: $(said "$at")"
  echo "$1, flat review: $(said "$at")"
}
focus_from=$stopped_at
review_idle "before the countdowns"
for cycle in 1 2 3 4 5; do
  at=$(mark)
  click_at "$main" 144 46 # start
  wait_until shows_remaining_time || fail "cycle $cycle: the countdown did not start"
  wait_for 20 spoke "$at" "残り時間" || fail "cycle $cycle: no focus on the strip spoken: $(said "$at")"
  at=$(mark)
  review_key KP_Up
  wait_for 5 spoke "$at" "停止" || fail "cycle $cycle: flat review of the strip: $(said "$at")"
  focus_from=$(mark)
  click_at "$main" 165 20 # ■
  wait_for 10 is_idle || fail "cycle $cycle: ■ did not stop the countdown"
  # As a user would, the next start waits until Orca said where the focus went.
  wait_for 20 spoke "$focus_from" "radio button" ||
    fail "cycle $cycle: no focus on the mode button spoken after the stop: $(said "$focus_from")"
done
echo "cycle $cycle, the strip by flat review: $(said "$at")"
review_idle "after five countdowns"
pass "after five countdowns flat review offers every step button, ▶ and the set time, and 停止 while counting"

# Orca's user keeps the keyboard after each start: 20 starts by Enter, each stopped by Escape.
for start in $(seq 1 20); do
  at=$(mark)
  xdotool key Return
  wait_until shows_remaining_time || fail "start $start: Enter did not start the countdown"
  wait_for 20 spoke "$at" "残り時間" || fail "start $start: no focus on the strip spoken: $(said "$at")"
  at=$(mark)
  xdotool key Escape
  wait_for 10 is_idle || fail "start $start: Escape did not reach the strip: focus on $(xdotool getwindowfocus)"
  wait_for 20 spoke "$at" "radio button" || fail "start $start: no focus on the mode button: $(said "$at")"
done
pass "20 of 20 starts by Enter left the strip taking Escape, each spoken"

# A start by Orca's own flat-review click on ▶: whether Escape then reaches the strip is
# recorded, not yet required (the click can leave the keyboard on another window).
# Under load Orca can take a window's deactivation after the activation that followed it, and is
# then left with no locus of focus and its flat review on nothing. Each round begins once Orca
# has handled every window event it queued and holds a focus in the program; where it holds
# none, Tab and Shift+Tab move the focus away and back, as a user would. (Orca drops other
# events it queued when they come in a flood, never a window's.)
windows_handled() {
  local queued handled
  queued=$(grep -c "EVENT MANAGER: Queueing window:" "$spoken")
  handled=$(grep -c "OBJECT EVENT: window:" "$spoken")
  ((queued == handled))
}
orca_locus() { sed -n 's/.*EVENT MANAGER: locusOfFocus: \(.*\) activeScript.*/\1/p' "$spoken" | tail -n 1; }
holds_focus() { windows_handled && [[ "$(orca_locus)" != None ]]; }
settle_on_program() {
  wait_for 20 windows_handled || fail "$1: Orca did not handle the windows' events"
  holds_focus && return 0
  echo "note: $1: Orca holds no focus; Tab and Shift+Tab bring it back"
  xdotool key Tab
  xdotool key shift+Tab
  wait_for 20 holds_focus || fail "$1: Orca holds no focus after Tab and Shift+Tab: $(orca_locus)"
}
kept=0
for start in 1 2 3 4 5; do
  settle_on_program "start $start"
  at=$(mark)
  review_key Insert+KP_Home
  review_key KP_Page_Up
  review_key KP_Page_Up # the line of ▶
  wait_for 5 spoke "$at" "開始" || fail "start $start: flat review did not reach ▶: $(said "$at")"
  at=$(mark)
  orca_key KP_Divide
  wait_until shows_remaining_time || fail "start $start: the flat-review click on ▶ did not start"
  # The focus on the strip is spoken only if the keyboard came to it, as for Escape below.
  wait_for 20 spoke "$at" "残り時間" ||
    echo "note: start $start by flat review: no focus on the strip spoken: $(said "$at")"
  at=$(mark)
  xdotool key Escape
  if wait_for 5 is_idle; then
    kept=$((kept + 1))
  else
    echo "note: start $start by flat review: Escape did not reach the strip (keyboard on window $(xdotool getwindowfocus), the strip is $main)"
    # As a user would, the keyboard is brought back to the strip (the window manager activates
    # it), then Escape stops. A click on ■ instead once stopped the countdown with Orca speaking
    # no focus at all: the keyboard was still elsewhere.
    at=$(mark)
    timeout 10 xdotool windowactivate --sync "$main" ||
      fail "start $start: the window manager did not activate the strip"
    settle_on_program "start $start, the strip activated again"
    xdotool key Escape
    wait_for 10 is_idle || fail "start $start: Escape did not stop the countdown in the activated strip"
  fi
  wait_for 20 spoke "$at" "radio button" || fail "start $start: no focus on the mode button: $(said "$at")"
done
echo "note: $kept of 5 starts by Orca's flat-review click left the strip taking Escape"
wait_for 20 spoke "$at" "radio button" || fail "no focus on the mode button: $(said "$at")"

message="設定時間（00時間01分）が経過しました！"
alarm_window() { find_window "$message"; }
# Orca's keypad keys reach the program too, and Enter presses the alarm's ■: each key goes to the
# strip in its last ten seconds (one at this clock's speed), before the alarm shows.
near_the_end() { [[ "$(remaining)" < "00:00:10" ]] && [[ -z "$(alarm_window)" ]]; }

# The keyboard alone, as Orca's user has it: 1, 0 and Backspace type 00:01, which flat review
# reads as one value; Enter starts; where-am-I reads the remaining time; the alarm is spoken and
# Space on its ■ ends it.
reviewed_set_time() {
  at=$(mark)
  review_window
  wait_for 10 spoke "$at" "$1" || fail "flat review does not read the set time as $1: $(said "$at")"
  echo "set time, flat review: $(said "$at")"
}
xdotool key 1 0
reviewed_set_time 00時間10分
xdotool key BackSpace
reviewed_set_time 00時間01分
at=$(mark)
xdotool key Return
wait_until shows_remaining_time || fail "Enter did not start the countdown"
wait_spoken 20 "$at" "残り時間"
echo "Enter: $(said "$at")"
at=$(mark)
orca_key KP_Enter
wait_spoken 10 "$at" "00:0"
echo "where am I: $(said "$at")"
at=$(mark)
wait_spoken 30 "$at" "$message"
wait_for 10 spoke "$at" "アラームを止める" || fail "no focus on the alarm's ■ spoken: $(said "$at")"
echo "alarm: $(said "$at")"
at=$(mark)
xdotool key space
wait_for 10 is_idle || fail "Space did not end the alarm"
wait_for 20 spoke "$at" "radio button" || fail "no focus on the mode button after the alarm: $(said "$at")"
echo "Space: $(said "$at")"
pass "typed, started by Enter, read, heard and dismissed by Space with Orca"

# Alarms, each just after a different one of Orca's keys (read the title, where am I, and flat
# review's current, previous and next line, word and character): the message is spoken every
# time.
round=0
for key in Insert+KP_Enter KP_Enter KP_Up KP_Begin KP_Home KP_Page_Up KP_Down KP_End KP_Left; do
  round=$((round + 1))
  at=$(mark)
  click_at "$main" 144 46 # start: the set time is 00:01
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
