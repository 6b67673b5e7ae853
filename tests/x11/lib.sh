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
# The tools every display test drives or reads the program with (faketime brings the library).
skip_without xdotool xprop xwininfo faketime import compare

# What a test knows of the state at a failure, printed after the message (wine's window list).
describe_failure() { :; }

# On standard output, in order with the steps that passed: a CI log that keeps only the output
# still says what failed.
fail() {
  # Inside $(...) the message would become the caller's value: it goes to standard error there.
  if ((BASH_SUBSHELL > 0)); then exec 1>&2; fi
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

# Waits until a condition command succeeds, up to five seconds (longer on a busy machine: the
# limit counts tries, not time).
wait_until() { wait_for 5 "$@"; }

# Whether a condition command holds throughout the given number of seconds (what must not happen
# does not, for that long); returns as soon as it fails.
holds_for() {
  local until
  until=$((${EPOCHREALTIME/./} + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')))
  shift
  while ((${EPOCHREALTIME/./} < until)); do
    "$@" || return 1
    sleep 0.1
  done
  "$@"
}

# Given an empty window id, xwininfo and xprop wait for a click on a window: a test that looked
# up a window already gone would hang until its timeout. They fail at once instead.
has_empty_window_id() {
  local previous="" arg
  for arg in "$@"; do
    [[ "$previous" == -id && -z "$arg" ]] && return 0
    previous=$arg
  done
  [[ "$previous" == -id ]]
}
refusing_empty_window_id() {
  local tool=$1
  shift
  if has_empty_window_id "$@"; then
    echo "$tool: no window id" >&2
    return 1
  fi
  command "$tool" "$@"
}
xwininfo() { refusing_empty_window_id xwininfo "$@"; }
xprop() { refusing_empty_window_id xprop "$@"; }

# The client area on the screen: "X Y W H".
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'
}

geometry_is() { [[ "$(client_geometry "$1")" == "$2" ]]; }
# Waits until a window's client area keeps its place and size for half a second; prints it.
wait_settled() {
  local geometry i
  for ((i = 0; i < 20; i++)); do
    geometry=$(client_geometry "$1")
    holds_for 0.5 geometry_is "$1" "$geometry" && echo "$geometry" && return 0
  done
  fail "window $1 does not settle: $(client_geometry "$1")"
}
# The client area's size: "W H".
size_of() { client_geometry "$1" | cut -d' ' -f3-; }
has_size() { [[ "$(size_of "$1")" == "$2 $3" ]]; }
# The client area's corner on the screen.
is_at() { [[ "$(client_geometry "$1" | cut -d' ' -f1-2)" == "$2 $3" ]]; }
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable "$1"; }

window_title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
icon_name() { xprop -id "$1" _NET_WM_ICON_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
is_above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
active_window() { xdotool getactivewindow 2>/dev/null || true; }
is_active() { [[ "$(active_window)" == "$1" ]]; }
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' '; }
is_frameless() { [[ "$(frame_extents "$1")" == "0,0,0,0" ]]; }
has_frame() { ! is_frameless "$1"; }

# xdotool for the pointer: on the display the windows are on. A nested compositor's session
# overrides it to drive its screen's pointer instead.
pointer_xdotool() { xdotool "$@"; }
# The pointer to the screen's far corner, where no window of a test lies, so that no hint or hover
# border shows in what is read next. A fresh display has it at its centre, over the main window.
pointer_off_windows() { pointer_xdotool mousemove 1020 760; }

# Clicks at client coordinates of a window, then moves the pointer out of the way so that no
# hint pop-up or hover border covers what is read next.
click_at() {
  local id=$1 x=$2 y=$3 button=${4:-1}
  pointer_xdotool mousemove --window "$id" "$x" "$y" click "$button"
  pointer_off_windows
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
# Crops (as crop does) until two pictures in a row are the same: what is drawn once the painting
# is done.
settled_crop() {
  crop "$@"
  wait_until crops_alike "$@" || fail "window $1 keeps changing at $2,$3 (${4}x$5)"
}
crops_alike() {
  cp "$6" "$6.last.png"
  crop "$@"
  same_image "$6.last.png" "$6"
}

screenshot() { import -window root "$out/$1"; }

# --- The steps and checks the scenarios of the X and the Wine tests share ---

idle_title='キラメトロ（待機中）'
# shellcheck disable=SC2034  # for the scripts that source this
one_minute_alarm_title='設定時間（00時間01分）が経過しました！'

title_is() { [[ "$(window_title "$1")" == "$2" ]]; }
icon_name_is() { [[ "$(icon_name "$1")" == "$2" ]]; }
has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
pixel_is() { [[ "$(pixel "$1" "$2" "$3")" == "$4" ]]; }
# The setting panel's colour: aqua in clock mode, lime in duration mode.
panel_is() { pixel_is "$1" 2 2 "$2"; }
aqua='#00FFFF' lime='#00FF00'
is_drawn() { panel_is "$1" "$aqua" || panel_is "$1" "$lime"; }

# Centred on the 1024 x 768 screen by its outer size, with the frame the window manager gave it;
# sets expected_x and expected_y for the failure message.
is_centred() {
  local left right top bottom x y w h
  IFS=, read -r left right top bottom < <(frame_extents "$1")
  read -r x y w h < <(client_geometry "$1")
  expected_x=$(((1024 - (left + w + right)) / 2 + left))
  expected_y=$(((768 - (top + h + bottom)) / 2 + top))
  ((x == expected_x && y == expected_y))
}
# Placed where it stays: the main window comes up centred by a guess of its frame, then by the
# real one. The Wine tests have their own: where Windows has the client area.
is_placed() { is_centred "$1"; }

# The idle main window, mapped, placed and drawn, so that clicks land where they are aimed.
wait_main_window() {
  local id
  id=$(wait_window "$idle_title")
  wait_for 30 is_drawn "$id" || fail "the main window is not drawn: $(pixel "$id" 2 2)"
  wait_until is_placed "$id" || fail "the main window is not placed: $(client_geometry "$id")"
  echo "$id"
}

# The hour pair and the minute pair of the digit cells as one picture (the panel's colour
# between them left out).
digit_cells() {
  crop "$1" 8 19 50 33 "$out/hours.png"
  crop "$1" 70 19 50 33 "$out/minutes.png"
  convert "$out/hours.png" "$out/minutes.png" +append "$2"
}
# Whether the digit cells show what a picture of them holds.
shows_cells() {
  digit_cells "$1" "$out/cells-now.png"
  same_image "$out/cells-now.png" "$2"
}
# Pictures of the digit cells until two in a row are the same: the cells as drawn.
settled_cells() {
  digit_cells "$1" "$2"
  wait_until shows_cells_again "$1" "$2" || fail "the digit cells keep changing"
}
cells_changed() { ! shows_cells "$1" "$2"; }
shows_cells_again() { shows_cells "$1" "$2" || { cp "$out/cells-now.png" "$2" && false; }; }
# The digit cells as the program itself draws them at a clock reading ("@YYYY-MM-DD hh:mm:ss"),
# to compare with what clicks make them show; the program runs only for the picture.
reference_cells() {
  local id
  pointer_off_windows
  start_program "$1"
  id=$(wait_main_window)
  settled_cells "$id" "$2"
  stop_program
}

# On the idle main window: duration mode, ▲ minute (00:01) and start.
start_one_minute_countdown() {
  local id=$1
  click_at "$id" 175 58 # 時間
  click_at "$id" 105 10 # ▲ minute: 00:01
  click_at "$id" 144 46 # start
}

# Waits until the main window is the strip: 185 x 41.
wait_strip() {
  wait_until has_size "$1" 185 41 || fail "${2:-no strip}: the main window is $(size_of "$1")"
}

is_counting() { [[ "$(window_title "$1")" == 00:0[01]:[0-5][0-9] ]]; }

# Starts the program with its clock at CLOCK and a one-minute countdown on its main window, and
# sets main: the strip, above other windows, without a frame, counting in its title.
start_with_strip() {
  start_program "$1"
  main=$(wait_main_window)
  start_one_minute_countdown "$main"
  wait_strip "$main"
  wait_until is_above "$main" || fail "the strip is not above other windows"
  wait_until is_frameless "$main" || fail "the strip has a frame: $(frame_extents "$main")"
  wait_until is_counting "$main" || fail "title '$(window_title "$main")'"
}

# Starts the program on a clock ten times faster and a one-minute countdown, which runs out in
# about six seconds; sets main and alarm: the alarm window, 672 x 190, above the strip.
start_with_alarm() {
  start_program "@2024-01-01 09:05:30 x10"
  main=$(wait_main_window)
  start_one_minute_countdown "$main"
  alarm=$(wait_window "$one_minute_alarm_title")
  wait_until has_size "$alarm" 672 190 || fail "alarm window is $(size_of "$alarm")"
  wait_until is_stacked_above "$alarm" "$main" ||
    fail "the alarm window is not above the strip ($(xprop -root _NET_CLIENT_LIST_STACKING))"
}

# Waits until the main window is the idle panel again: 222 x 71, titled as idle.
is_idle_panel() { has_size "$1" 222 71 && title_is "$1" "$idle_title"; }
wait_idle_panel() {
  wait_until is_idle_panel "$1" ||
    fail "${2:-no idle panel}: $(size_of "$1"), titled '$(window_title "$1")'"
}

# Ends the alarm with its left ■ and waits for the idle panel.
stop_alarm() {
  local alarm=$1 main=$2
  click_at "$alarm" 12 95 # the left ■
  wait_until is_hidden "$alarm" || fail "■ does not end the alarm"
  wait_idle_panel "$main" "no idle panel after the alarm's ■"
}

# Position in _NET_CLIENT_LIST_STACKING, bottom first; -1 when not listed.
stacking_index() {
  local n=0 id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    ((id == $1)) && echo "$n" && return 0
    n=$((n + 1))
  done
  echo -1
}
# Whether the window manager stacks the first window above the second.
is_stacked_above() { (($(stacking_index "$1") > $(stacking_index "$2"))); }
# Whether the window manager stacks the window above all others.
is_topmost() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  (("${stacking##* }" == $1))
}

# Waits until the alarm window is up over everything: viewable, above other windows, the topmost
# and active.
wait_alarm_in_front() {
  local alarm=$1
  wait_until is_viewable "$alarm" || fail "the alarm window is not viewable"
  wait_until is_above "$alarm" || fail "the alarm window is not above other windows"
  wait_until is_topmost "$alarm" ||
    fail "the alarm window is not the topmost: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  wait_until is_active "$alarm" || fail "the alarm window is not active (active: $(active_window))"
}

# The alarm window flashes: its colour alternates between red and yellow every 750 ms. Samples
# densely until it has seen three changes (a loaded machine samples more slowly, which can only
# hide changes), and fails on another colour, on too few changes in 20 s, or on more than the
# period allows. Keeps a picture of each phase.
check_flashing() {
  local id=$1 colours=() changes=0 last="" c started elapsed_ms
  started=${EPOCHREALTIME/./}
  while ((changes < 3)); do
    elapsed_ms=$(((${EPOCHREALTIME/./} - started) / 1000))
    ((elapsed_ms < 20000)) || fail "$changes colour changes in $elapsed_ms ms: ${colours[*]}"
    c=$(pixel "$id" 100 10)
    colours+=("$c")
    [[ "$c" == "#FF0000" || "$c" == "#FFFF00" ]] || fail "a colour other than red and yellow: $c"
    [[ -n "$last" && "$c" != "$last" ]] && changes=$((changes + 1))
    last=$c
    [[ "$c" == "#FF0000" && ! -f "$out/alarm-red.png" ]] && screenshot alarm-red.png
    [[ "$c" == "#FFFF00" && ! -f "$out/alarm-yellow.png" ]] && screenshot alarm-yellow.png
    sleep 0.2
  done
  elapsed_ms=$(((${EPOCHREALTIME/./} - started) / 1000))
  ((changes <= elapsed_ms / 750 + 1)) || fail "$changes colour changes in $elapsed_ms ms: ${colours[*]}"
}

# Whether xev, writing to the file, sees the root window: it logs a property set there.
root_watched() {
  xprop -root -f _KIRAMETORO_TEST_PING 32c -set _KIRAMETORO_TEST_PING 1
  grep -q _KIRAMETORO_TEST_PING "$1"
}

# Runs an xdotool pointer action, then waits until the program asks the window manager for a
# move in answer (_NET_WM_MOVERESIZE on the root window), or a second when it asks for none. A
# move that the program hands to the window manager starts from wherever the pointer is when
# the program handles the press: the pointer must stay until then. With move_expected=1 the
# request is a state to wait for, as long as any, and a failure without it: a busy program can
# take more than that second to handle the press.
pointer_actions=0
point_and_await_move() {
  local requests watcher
  pointer_actions=$((pointer_actions + 1))
  requests=$out/root-messages.$pointer_actions.log
  xev -root -event substructure -event property >"$requests" 2>/dev/null &
  watcher=$!
  wait_until root_watched "$requests" || fail "xev does not watch the root window"
  pointer_xdotool "$@"
  if [[ "${move_expected:-}" == 1 ]]; then
    wait_until grep -q _NET_WM_MOVERESIZE "$requests" ||
      fail "the program asked for no move after: xdotool $*"
  else
    wait_for 1 grep -q _NET_WM_MOVERESIZE "$requests" || true
  fi
  kill -TERM "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  # The window manager takes the pointer once the request reaches it.
  sleep 0.2
}

# Presses the left button at client point X,Y of window ID and holds it until the program has
# taken the press, so that the pointer may move on.
press_to_drag() { point_and_await_move mousemove --window "$1" "$2" "$3" mousedown 1; }
# A person's drag with the left button from client point X,Y of a window by DX,DY.
drag() {
  local id=$1 x=$2 y=$3 dx=$4 dy=$5
  press_to_drag "$id" "$x" "$y"
  pointer_xdotool mousemove_relative --sync -- "$dx" "$dy" mouseup 1
}
# Drags a window by a point of its client area to put that area's corner at X,Y, and moves the
# pointer out of the way.
drag_window_to() {
  local id=$1 grab_x=$2 grab_y=$3 x=$4 y=$5 cx cy
  read -r cx cy _ _ < <(client_geometry "$id")
  move_expected=1 drag "$id" "$grab_x" "$grab_y" $((x - cx)) $((y - cy))
  pointer_off_windows
}

# A tap at client point X,Y of a window (press and release at once, as a touchpad or
# `xdotool click` sends them), or with HOLD a person's short click that holds the button that
# many seconds; then the pointer moves by DX,DY with no button held.
tap_then_move() {
  local id=$1 x=$2 y=$3 dx=$4 dy=$5 hold=${6:-}
  if [[ -n "$hold" ]]; then
    point_and_await_move mousemove --window "$id" "$x" "$y" mousedown 1 sleep "$hold" mouseup 1
  else
    point_and_await_move mousemove --window "$id" "$x" "$y" click 1
  fi
  pointer_xdotool mousemove_relative --sync -- "$dx" "$dy"
}

# Closes a window from the keyboard, as a person does: activated, then Alt+F4.
close_with_alt_f4() { xdotool windowactivate --sync "$1" key alt+F4; }

# --- The journey by keys alone (the X and the Wine test of it) ---

has_x_focus() { [[ "$(xdotool getwindowfocus)" == "$1" ]]; }
# Presses a key once the window that must take it has the keyboard focus: no click gives it.
key_to() {
  local id=$1 what=$2
  shift 2
  wait_until has_x_focus "$id" || fail "$what has no keyboard focus (focus: $(xdotool getwindowfocus))"
  xdotool key "$@"
}
# The clock runs ten times faster: 00:25 counts down through 00:20 in thirty seconds.
counts_25() { [[ "$(window_title "$main")" == 00:2[0-5]:[0-5][0-9] ]]; }

# On the idle main window `main`, started at "@2024-01-01 09:05:30 x10", with no click anywhere:
# Down, 2, 5 and Enter start 00:25, Escape stops, Enter starts it again; then a one-minute
# countdown's alarm is ended by Space, the next by Escape and the next by Enter, each once, the
# setting panel coming back with the focus. Leaves pictures of both focus marks in out.
keys_alone_journey() {
  # The pointer rests where the server put it, which may be over the digit cells: their hint
  # would cover the pictures of them. A keyboard user's pointer is anywhere; here, in a corner.
  pointer_off_windows
  xdotool key shift # some servers drop the first synthetic key
  key_to "$main" "the main window" Down 2 5
  wait_until panel_is "$main" "$lime" || fail "Down did not switch to duration mode"
  settled_cells "$main" "$out/typed-25.png"
  key_to "$main" "the main window" Return
  wait_strip "$main" "Enter did not start"
  wait_until counts_25 || fail "Enter started '$(window_title "$main")', not 00:25"
  pass "Down, 2, 5, Enter start 00:25"

  # The strip holds the focus from its showing: Escape needs no click first. Enter and Space there
  # do nothing.
  key_to "$main" "the strip" Return space
  holds_for 1 counts_25 || fail "Enter or Space on the strip changed it: '$(window_title "$main")'"
  key_to "$main" "the strip" Escape
  wait_idle_panel "$main" "Escape did not stop"
  wait_until shows_cells "$main" "$out/typed-25.png" || fail "the set time is not 00:25 after the stop"
  key_to "$main" "the idle main window" Return
  wait_strip "$main" "Enter did not start again"
  wait_until counts_25 || fail "the second start counts '$(window_title "$main")'"
  key_to "$main" "the strip" Escape
  wait_idle_panel "$main" "the second Escape did not stop"
  pass "Escape stops the strip, Enter starts it again"

  # 1 starts a new entry, 00:01; its alarm comes some six seconds after each start.
  key_to "$main" "the main window" 1
  for dismiss in space Escape Return; do
    key_to "$main" "the idle main window" Return
    alarm=$(wait_window "$one_minute_alarm_title")
    wait_until is_stacked_above "$alarm" "$main" || fail "the alarm is not above the strip"
    if [[ "$dismiss" == space ]]; then
      # A picture of the first ■ with its focus mark, and of the whole screen.
      settled_crop "$alarm" 0 0 40 190 "$out/alarm-focus.png"
      screenshot alarm-focused.png
    fi
    key_to "$alarm" "the alarm window" "$dismiss"
    wait_until is_hidden "$alarm" || fail "$dismiss did not end the alarm"
    wait_idle_panel "$main" "no idle panel after $dismiss on the alarm"
    holds_for 1 is_idle_panel "$main" || fail "after $dismiss the main window left the panel"
    wait_until has_x_focus "$main" || fail "the panel did not get the focus back after $dismiss"
    pass "$dismiss ends the alarm once and the panel comes back"
  done
  screenshot idle-focused.png
}

# Xorg's dummy driver (KIRAMETORO_SERVER=xorg-dummy): the screen's size, set and waited for.
screen_is() { [[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" == "$1" ]]; }
set_mode() {
  xrandr --output DUMMY0 --mode "$1"
  wait_until screen_is "$1" || fail "the screen did not change to $1"
}
# Drags the strip of the main window $main by its time until its client area is at X,Y.
drag_strip_to() {
  drag_window_to "$main" 60 15 "$1" "$2"
  wait_until is_at "$main" "$1" "$2" || fail "the strip is at $(client_geometry "$main"), not at $1,$2"
}

# The strip of the main window $main comes to rest with its client area at X,Y and stays there.
strip_settles_at() {
  wait_until is_at "$main" "$1" "$2" || fail "the strip is at $(client_geometry "$main"), not at $1,$2"
  holds_for 1 is_at "$main" "$1" "$2" || fail "the strip moved on to $(client_geometry "$main")"
}

# Waits for the program to end, failing with MESSAGE while it runs on, and then for status 0.
#   wait_program_ended MESSAGE
wait_program_ended() {
  wait_until has_ended || fail "$1"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  ((status == 0)) || fail "the program ended with status $status"
}
