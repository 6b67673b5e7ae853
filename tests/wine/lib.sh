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

# Hard links: a copy in a moment and no space. Wine writes its registry to a new file that it
# renames over the old one, so the prepared prefix stays as it was.
WINEPREFIX=$(realpath -m "$out/prefix")
export WINEPREFIX
rm -rf "$WINEPREFIX"
cp -al "$base_prefix" "$WINEPREFIX"
# The Wine server runs without libfaketime: only the program's clock is set.
# Its output goes nowhere: a server left holding the test's pipes would keep the test running.
"$wineserver" -p </dev/null >/dev/null 2>&1
# shellcheck disable=SC2317  # run by the trap
stop_wine() { "$wineserver" -k 2>/dev/null || true; }
trap 'stop_program; stop_session_bus; stop_wine' EXIT

program_wrapper=("$wine")
# Wine starts more slowly than a native program, more so on a loaded machine.
window_wait_s=60

# Placed: Wine has moved the X window to where Windows has its client area (Windows centres by
# a frame of its own, not the window manager's).
is_placed() {
  local line
  line=$(wininfo_of "$(window_title "$1")")
  [[ -n "$line" && "$(field "$line" client)" == "$(client_geometry "$1" | tr ' ' ,)" ]]
}

# What Windows knows of the program's windows, one line each (see probe/probe.cpp).
wininfo() { "$wine" "$wininfo_exe" 2>/dev/null | tr -d '\r'; }
# The probe's line of the window whose title is exactly this.
wininfo_of() {
  wininfo | awk -v tail=" title=$1" 'substr($0, length($0) - length(tail) + 1) == tail'
}
# One field of a probe line: field LINE NAME.
field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<"$1"; }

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
