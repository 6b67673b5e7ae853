#!/usr/bin/env bash
# The end of the session while the alarm shows: a session manager (xsm, speaking XSMP as a
# desktop's does) shuts the session down at once, and the program, one of its clients, ends with
# status 0 without the alarm's close handler running first (the panel never comes back).
source "$(dirname "$0")/lib.sh"

# The session manager, with no clients of its own but one that says where it listens.
sm_home=$out/sm-home
rm -rf "$sm_home" # no session saved by an earlier run
mkdir -p "$sm_home"
rm -f "$out/sm-address"
printf '%s\n' "sh -c 'echo \"\$SESSION_MANAGER\" >\"$out/sm-address\"'" \
  >"$sm_home/.xsmstartup"
HOME=$sm_home xsm >"$out/xsm.log" 2>&1 &
sm_pid=$!
trap 'stop_program; stop_session_bus; kill -TERM "$sm_pid" 2>/dev/null || true' EXIT
wait_for 10 test -s "$out/sm-address" || fail "xsm gives no address: $(cat "$out/xsm.log")"
sm_window=$(xdotool search --sync --onlyvisible --name '^xsm: ' | head -1)
# Out of the way of the alarm, which stays above it.
xdotool windowmove --sync "$sm_window" 0 660
SESSION_MANAGER=$(cat "$out/sm-address")
export SESSION_MANAGER

start_with_alarm
# xsm's Shutdown, held, then "Immediately" in the menu it opens above: every client is told
# to die.
xdotool mousemove --window "$sm_window" 145 48 mousedown 1 sleep 0.5 \
  mousemove --window "$sm_window" 145 21 sleep 0.3 mouseup 1
# The panel coming back would mean the alarm's close handler ran: it must not before the end.
ended_or_panel() { has_ended || is_idle_panel "$main"; }
wait_until ended_or_panel || fail "the program runs on after the session ended: $(cat "$out/xsm.log")"
has_ended || fail "the panel came back: the alarm's close handler ran at the end of the session"
status=0
wait "$program_pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
program_pid=""
pass "the end of the session while the alarm shows ends the program with status 0"
