# Helpers for tests of the Windows program under Wine on a private X display (Xvfb, openbox).
# Sourced by the test scripts:  TEST.sh PROGRAM.exe OUTPUT_DIR WININFO.exe PREFIX
# Each test runs in a copy of the prepared prefix (make_prefix.sh) with a Wine server of its
# own, so tests can run side by side. The X side comes from the X11 tests' helpers.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

wininfo_exe=${3:?usage: $0 PROGRAM OUTPUT_DIR WININFO PREFIX}
base_prefix=$(realpath -m "${4:?usage: $0 PROGRAM OUTPUT_DIR WININFO PREFIX}")
[[ -f "$base_prefix/system.reg" ]] || fail "no Wine prefix at $base_prefix (make_prefix.sh)"

# Hard links: a copy in a moment and no space. The registry files are copies of their own:
# Wine writes a file that has other links into it in place, so a test that changed its registry
# would change the prepared prefix's and every other test's.
WINEPREFIX=$(realpath -m "$out/prefix")
export WINEPREFIX
rm -rf "$WINEPREFIX"
cp -al "$base_prefix" "$WINEPREFIX"
for reg in "$WINEPREFIX"/*.reg; do cp --remove-destination "$base_prefix/${reg##*/}" "$reg"; done
# The Wine server runs without libfaketime: only the program's clock is set.
# Its output goes nowhere: a server left holding the test's pipes would keep the test running.
"$wineserver" -p </dev/null >/dev/null 2>&1
# shellcheck disable=SC2317  # run by the trap
stop_wine() { "$wineserver" -k 2>/dev/null || true; }
trap 'stop_program; stop_session_bus; stop_wine' EXIT

program_wrapper=("$wine")
# Wine starts more slowly than a native program, more so on a loaded machine.
window_wait_s=60

# The screen's density for the programs started from now on, as Windows' display settings set
# it: the prefix's LogPixels. Wine reads it as its session starts (the first program's), so the
# session the value was written in ends and a new one starts.
set_prefix_dpi() {
  local key
  for key in 'HKCU\Control Panel\Desktop' \
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
      fail "could not set LogPixels to $1 under $key"
  done
  stop_wine
  "$wineserver" -w
  "$wineserver" -p </dev/null >/dev/null 2>&1
}

# Placed: Wine has moved the X window to where Windows has its client area (Windows centres by
# a frame of its own, not the window manager's).
# Two programs show windows of one title: one of them has this client area.
is_placed() {
  wininfo_of "$(window_title "$1")" | grep -qF " client=$(client_geometry "$1" | tr ' ' ,) "
}

# What Windows knows of the program's windows, one line each (see probe/probe.cpp).
wininfo() { "$wine" "$wininfo_exe" 2>/dev/null | tr -d '\r'; }
# The probe's line of the window whose title is exactly this.
wininfo_of() {
  wininfo | awk -v tail=" title=$1" 'substr($0, length($0) - length(tail) + 1) == tail'
}
# One field of a probe line: field LINE NAME.
field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<"$1"; }
# The probe's line of the main window (the alarm window's title starts with 設定).
main_line() { wininfo | grep ' class=KirametoroForm' | grep -v ' title=設定'; }

# The Windows program moves a window itself while it holds the pointer, and asks the window
# manager for no move: a press is taken once the program holds the pointer.
point_and_await_move() { xdotool "$@"; }
holds_pointer() { wininfo | grep -q ' capture=1 '; }
press_to_drag() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  wait_until holds_pointer || fail "the program does not hold the pointer after a press at $2,$3"
}

# shellcheck disable=SC2317  # run by fail
describe_failure() {
  echo "at the failure: active window $(xdotool getactivewindow 2>/dev/null || echo none)"
  wininfo | sed 's/^/  /'
  [[ -f "$out/program.log" ]] && tail -n 20 "$out/program.log" | sed 's/^/  log: /'
}

# The program's visible hint pop-up (its one override-redirect window), if any.
hint_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && echo "$id" && return 0
  done
  return 0
}
hint_shown() { [[ -n "$(hint_window)" ]]; }
hint_gone() { ! hint_shown; }
# Moves the pointer off the windows; the hint must go with it.
pointer_leaves_hint() {
  pointer_off_windows
  wait_until hint_gone || fail "the hint stays after the pointer left"
}

# Rests the pointer on client point X,Y of a window, coming from off the window, until a hint
# shows; sets hint to its window and hint_geometry to its "x y width height".
rest_pointer_on() {
  pointer_leaves_hint
  xdotool mousemove --window "$1" "$2" "$3"
  hint="" hint_geometry=""
  wait_until hint_found || fail "no hint at $2,$3 (last seen: ${hint_geometry:-none})"
}
# Taken in the look that finds it: the hint can pop down again before a second look. Wine can
# map the pop-up a moment before it places it, as a 1 x 1 window at the origin: that is no hint
# shown yet.
hint_found() {
  hint=$(hint_window)
  [[ -n "$hint" ]] || return 1
  hint_geometry=$(client_geometry "$hint")
  local w h
  read -r _ _ w h <<<"$hint_geometry"
  ((w > 1 && h > 1))
}
# Crops the hint, once painted (the pop-up is painted after it maps), into FILE.
crop_hint() {
  local w h
  read -r _ _ w h < <(client_geometry "$hint")
  settled_crop "$hint" 0 0 "$w" "$h" "$1"
}

# shellcheck disable=SC2034  # for the scripts that source this
clock_alarm_title='設定時刻（09時05分）になりました！'
# Waits a few seconds (not a countdown's worth) for the alarm titled so.
wait_alarm_at_once() { window_wait_s=10 wait_window "$1"; }
# Clock mode opens set to the current time, 09:05: ▶ rings at once, although the strip would
# count towards 09:05 of the next day. Sets main and alarm.
start_with_alarm_at_once() {
  start_program "@2024-01-01 09:05:30"
  main=$(wait_main_window)
  click_at "$main" 144 46 # ▶
  alarm=$(wait_alarm_at_once "$clock_alarm_title")
}
