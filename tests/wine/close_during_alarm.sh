#!/usr/bin/env bash
# Close requests while the alarm shows, as Windows sends them: WM_CLOSE or SC_CLOSE posted to the
# main window or to the taskbar entry's window, and the shell's end of the session, each end the
# program with status 0; WM_CLOSE to the alarm window ends the alarm alone, as its ■ does.
source "$(dirname "$0")/lib.sh"

probe() { "$wine" "$wininfo_exe" "$@" 2>/dev/null; }
# The handle of a window from its probe line.
handle() { awk '{print $2}' <<<"$1"; }

for request in "close main" "sc-close main" "close taskbar" "sc-close taskbar" "end-session"; do
  start_with_alarm_at_once
  read -r action target <<<"$request"
  case "$target" in
    main) probe "$action" "$(handle "$(main_line)")" || fail "$request: the probe failed" ;;
    *) probe "$action" || fail "$request: the probe failed" ;;
  esac
  wait_program_ended "$request: the program runs on under the alarm"
  pass "$request while the alarm shows ends the program with status 0"
done

start_with_alarm_at_once
probe close "$(handle "$(wininfo_of "$clock_alarm_title")")" || fail "the probe failed"
wait_until is_hidden "$alarm" || fail "WM_CLOSE does not end the alarm"
wait_idle_panel "$main" "no panel after WM_CLOSE to the alarm"
holds_for 0.5 kill -0 "$program_pid" || fail "the program ended with the alarm window"
pass "WM_CLOSE to the alarm window ends the alarm and the countdown, the program runs on"
