# Helpers for tests of the real program on a real X display (Xvfb with openbox).
# Sourced by the test scripts; each test runs on a private display of its own.
# shellcheck shell=bash
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../scripts/lib/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/display.sh"

program=${1:?usage: $0 PROGRAM [OUTPUT_DIR]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
program_pid=""
# A tool that runs the program in its own process (valgrind) goes here; the pid stays the program's.
program_wrapper=()
# How long wait_window waits; a program under valgrind starts far more slowly.
window_wait_s=30
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1

# What a test knows of the state at a failure, printed after the message (wine's window list).
describe_failure() { :; }

# On standard output, in order with the steps that passed: a CI log that keeps only the output
# still says what failed.
fail() {
  echo "FAIL: $*"
  describe_failure || true
  exit 1
}

pass() { echo "ok: $*"; }

# shellcheck disable=SC2317  # run by the trap
stop_program() {
  if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill -TERM "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=""
}

bus_pid=""
bus_dir=""
# shellcheck disable=SC2317  # run by the trap
stop_session_bus() {
  if [[ -n "$bus_pid" ]]; then
    kill -TERM "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
  fi
  bus_pid=""
  if [[ -n "$bus_dir" ]]; then rm -rf "$bus_dir"; fi
  bus_dir=""
}
trap 'stop_program; stop_session_bus' EXIT

# Gives the program a private session bus, as a desktop would. Without one, Qt's accessibility
# asks libdbus to autolaunch a bus, which forks and runs dbus-launch. This bus offers no
# services, so nothing is started on the program's behalf.
start_session_bus() {
  # Under /tmp: a socket path in a deep build directory may be too long for a unix address.
  bus_dir=$(mktemp -d "${TMPDIR:-/tmp}/kirametoro-bus.XXXXXX")
  cat >"$bus_dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$bus_dir/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$bus_dir/session.conf" --nofork >"$out/bus.log" 2>&1 &
  bus_pid=$!
  poll_until 100 0.1 "$bus_pid" test -S "$bus_dir/socket" || case $? in
    2) fail "the session bus exited: $(cat "$out/bus.log")" ;;
    *) fail "the session bus did not come up" ;;
  esac
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus_dir/socket
}

# Starts the program with its local clock at "@YYYY-MM-DD hh:mm:ss" (and an optional speed such
# as "x10"), preloading libfaketime itself so that the pid is the program's own.
start_program() {
  local clock=$1
  # NO_FAKE_STAT: with faked file times fontconfig takes its caches for stale and rewrites them
  # on every start.
  LD_PRELOAD=$faketime_lib FAKETIME="$clock" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 TZ=UTC \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0 \
    "${program_wrapper[@]}" "$program" >"$out/program.log" 2>&1 &
  program_pid=$!
}

# The visible window of the program with exactly this title, if any.
find_window() {
  local title=$1 id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$(window_title "$id")" == "$title" ]] && echo "$id" && return 0
  done
  return 0
}

# Waits up to window_wait_s (30 s: a loaded CI machine is slow) until the program maps a window
# with this title and prints its id.
wait_window() {
  local title=$1 id="" status=0
  # shellcheck disable=SC2317  # run by poll_until
  window_found() {
    id=$(find_window "$title")
    [[ -n "$id" ]]
  }
  poll_until $((window_wait_s * 10)) 0.1 "$program_pid" window_found || status=$?
  if ((status == 0)); then
    echo "$id"
    return 0
  fi
  ((status != 2)) || fail "the program exited: $(cat "$out/program.log")"
  for id in $(xdotool search --pid "$program_pid" 2>/dev/null); do
    echo "window $id: '$(window_title "$id")' $(xwininfo -id "$id" | grep 'Map State')" >&2
  done
  fail "no window titled '$title'; program log: $(cat "$out/program.log")"
}

# Waits up to the given number of seconds until a command succeeds.
wait_for() {
  local seconds=$1
  shift
  poll_until $((seconds * 10)) 0.1 "" "$@"
}

# Waits until a condition command succeeds, up to about five seconds.
wait_until() { wait_for 5 "$@"; }

# The client area on the screen: "X Y W H".
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'
}

has_width() { xwininfo -id "$1" | grep -q "Width: $2"; }
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable "$1"; }

window_title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
icon_name() { xprop -id "$1" _NET_WM_ICON_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
is_above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' '; }

# Clicks at client coordinates of a window, then moves the pointer out of the way so that no
# hint pop-up or hover border covers what is read next.
click_at() {
  local id=$1 x=$2 y=$3 button=${4:-1}
  xdotool mousemove --window "$id" "$x" "$y" click "$button"
  xdotool mousemove 1020 760
}

# Crops the screen at client coordinates of a window into a PNG.
crop() {
  local id=$1 x=$2 y=$3 w=$4 h=$5 file=$6
  read -r cx cy _ _ < <(client_geometry "$id")
  import -window root -crop "${w}x${h}+$((cx + x))+$((cy + y))" +repage "$file"
}

# The colour of one pixel at client coordinates, as "#RRGGBB".
pixel() {
  local id=$1 x=$2 y=$3
  read -r cx cy _ _ < <(client_geometry "$id")
  import -window root -crop "1x1+$((cx + x))+$((cy + y))" +repage -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}

same_image() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" == 0 ]]; }

screenshot() { import -window root "$out/$1"; }

# On the idle main window: duration mode, ▲ minute (00:01) and start.
start_one_minute_countdown() {
  local id=$1
  click_at "$id" 175 58 # 時間
  click_at "$id" 105 10 # ▲ minute: 00:01
  click_at "$id" 144 46 # start
}
