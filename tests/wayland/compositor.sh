# A nested Wayland compositor for the tests of the program in a Wayland session: KWin (KDE's) or
# mutter (GNOME's), each with XWayland, on the private Xvfb that scripts/with-display started
# without a window manager (KIRAMETORO_WM=none; a frame would shift the compositor's output).
# The Xvfb is the compositor's screen and its real pointer: the pointer is driven and pictures
# are taken there, while the program's windows are read on XWayland's display, where the
# compositor is the X window manager. Sourced after tests/x11/lib.sh.
# shellcheck shell=bash

# The status that tells CTest a test was skipped.
skip_status=77
# Skips the test where its compositor cannot run, except KWin's on CI, whose machine is set up
# to run it (scripts/setup test): there the session must not silently go untested.
cannot_run() {
  local name=$1
  shift
  [[ "${CI:-}" == true && "$name" == kwin ]] && fail "$* (CI must run the KWin session)"
  echo "SKIP: $*"
  exit "$skip_status"
}

screen_display=$DISPLAY
compositor_pid=""
compositor_dir=""

# shellcheck disable=SC2317  # run by the trap
stop_compositor() {
  if [[ -n "$compositor_pid" ]]; then
    kill -TERM "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
  fi
  compositor_pid=""
  if [[ -n "$compositor_dir" ]]; then rm -rf "$compositor_dir"; fi
  compositor_dir=""
}
trap 'stop_program; stop_other_windows; stop_compositor; stop_session_bus' EXIT

# Pictures come from the compositor's screen: XWayland's root window holds no picture of what
# shows.
import() { DISPLAY=$screen_display command import "$@"; }

# The pointer is the compositor's screen's; a point given in client coordinates of a window
# (`--window W X Y`) becomes that point on the screen, where the compositor's output lies at 0,0.
pointer_xdotool() {
  local args=() cx cy
  while (($# > 0)); do
    if [[ "$1" == --window ]]; then
      read -r cx cy _ _ < <(client_geometry "$2")
      args+=($((cx + $3)) $((cy + $4)))
      shift 4
    else
      args+=("$1")
      shift
    fi
  done
  DISPLAY=$screen_display command xdotool "${args[@]}"
}

xwayland_display=""
xwayland_auth=""
# Finds the XWayland server the compositor started: its display and the cookie file it wants.
xwayland_started() {
  local pid
  pid=$(pgrep -P "$compositor_pid" -x Xwayland | head -n 1) || return 1
  [[ -n "$pid" ]] || return 1
  xwayland_display=$(tr '\0' '\n' <"/proc/$pid/cmdline" | grep -m 1 '^:[0-9]*$') || return 1
  xwayland_auth=$(tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n '/^-auth$/{n;p;}')
}
# Whether the compositor's X window manager runs on XWayland.
x_window_manager_runs() {
  [[ "$(DISPLAY=$xwayland_display XAUTHORITY=$xwayland_auth \
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]
}

# Starts the compositor (kwin or mutter) with a 1024 x 768 output, waits until XWayland and the
# compositor's X window manager run, and sets the session's environment as a desktop's login
# would: DISPLAY (XWayland), WAYLAND_DISPLAY, XDG_RUNTIME_DIR, XDG_SESSION_TYPE,
# XDG_CURRENT_DESKTOP, and no QT_QPA_PLATFORM. Skips the test where the compositor is missing
# or cannot start on this machine.
start_nested_compositor() {
  local name=$1 socket command=() desktop status=0
  compositor_dir=$(mktemp -d "${TMPDIR:-/tmp}/kirametoro-wayland.XXXXXX")
  mkdir -m 700 "$compositor_dir/runtime"
  socket=kirametoro-$name
  case "$name" in
    kwin)
      command -v kwin_wayland >/dev/null ||
        cannot_run kwin "kwin_wayland is not installed (kwin-wayland)"
      # The installed file carries a capability (to raise its priority) that a container may
      # refuse to execute; a copy carries none.
      cp "$(command -v kwin_wayland)" "$compositor_dir/kwin_wayland"
      command=("$compositor_dir/kwin_wayland" --xwayland --socket "$socket"
        --width 1024 --height 768 --x11-display "$screen_display")
      desktop=KDE
      ;;
    mutter)
      command -v mutter >/dev/null || cannot_run mutter "mutter is not installed"
      command=(env MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768
        mutter --nested --wayland --wayland-display "$socket" --sm-disable)
      desktop=GNOME
      ;;
    *) fail "unknown compositor '$name' (kwin or mutter)" ;;
  esac
  # A bus of the session's own, and a fresh home: no settings of the caller's desktop.
  start_session_bus
  # shellcheck disable=SC2154  # out: the test's output folder, set by lib.sh
  HOME=$compositor_dir XDG_CONFIG_HOME=$compositor_dir/config \
    XDG_RUNTIME_DIR=$compositor_dir/runtime DISPLAY=$screen_display \
    "${command[@]}" >"$out/$name.log" 2>&1 &
  compositor_pid=$!
  poll_until 300 0.1 "$compositor_pid" xwayland_started || status=$?
  case $status in
    0) ;;
    2) cannot_run "$name" "$name cannot start here: $(tail -n 5 "$out/$name.log" | tr '\n' ' ')" ;;
    *) fail "$name started no XWayland in 30 s: $(tail -n 5 "$out/$name.log" | tr '\n' ' ')" ;;
  esac
  poll_until 300 0.1 "$compositor_pid" x_window_manager_runs ||
    fail "$name runs no X window manager on XWayland $xwayland_display"
  export DISPLAY=$xwayland_display XAUTHORITY=$xwayland_auth WAYLAND_DISPLAY=$socket
  export XDG_RUNTIME_DIR=$compositor_dir/runtime XDG_SESSION_TYPE=wayland
  export XDG_CURRENT_DESKTOP=$desktop
  unset QT_QPA_PLATFORM
}

# Another program's window, as a person's other work: an X window (through XWayland) with the
# geometry WxH+X+Y, a place the compositor keeps (an X window may ask for its place). Sets other
# to its id.
other_window_pids=()
# shellcheck disable=SC2317  # run by the trap
stop_other_windows() {
  local pid
  for pid in "${other_window_pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  other_window_pids=()
}
other=""
open_other_window() {
  local geometry=$1 title=kirametoro-other-$((${#other_window_pids[@]} + 1)) pid id=""
  xmessage -title "$title" -geometry "$geometry" "$title" >/dev/null 2>&1 &
  pid=$!
  other_window_pids+=("$pid")
  # shellcheck disable=SC2317  # run by poll_until
  other_window_managed() {
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [[ -n "$id" ]] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q Normal
  }
  poll_until 100 0.1 "$pid" other_window_managed || fail "the other window $title did not map"
  # shellcheck disable=SC2034  # for the scripts that source this
  other=$id
}

# Another copy of the program as a native Wayland window (a choice of its user's: QT_QPA_PLATFORM
# set), which the compositor places where it likes. Sets native_x and native_y to the corner of
# its setting panel (222 x 71, aqua) on the screen, found as the bottom right of the aqua on the
# screen, since its title bar's icon holds aqua too.
open_native_window() {
  local pid box
  # shellcheck disable=SC2154  # program: the program under test, set by lib.sh
  QT_QPA_PLATFORM=wayland ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    "$program" >"$out/native.log" 2>&1 &
  pid=$!
  other_window_pids+=("$pid")
  # shellcheck disable=SC2317  # run by poll_until
  native_panel_shows() {
    box=$(import -window root png:- | convert - -fill black +opaque '#00FFFF' -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ((BASH_REMATCH[1] >= 222 && BASH_REMATCH[2] >= 71)) || return 1
    # shellcheck disable=SC2034  # for the scripts that source this
    native_x=$((BASH_REMATCH[3] + BASH_REMATCH[1] - 222))
    # shellcheck disable=SC2034  # for the scripts that source this
    native_y=$((BASH_REMATCH[4] + BASH_REMATCH[2] - 71))
  }
  poll_until 300 0.1 "$pid" native_panel_shows ||
    fail "the native Wayland window shows no setting panel (aqua: '$box'): $(cat "$out/native.log")"
}

# mutter, like metacity, leaves a window's old _NET_FRAME_EXTENTS when the window loses its
# frame: a window is frameless when its outermost window (the frame, a child of the root) has
# the client's size.
parent_window() {
  xwininfo -children -id "$1" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}
outer_size() {
  local id=$1 parent root
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(parent_window "$id") && [[ -n "$parent" && "$parent" != "$root" ]]; do
    id=$parent
  done
  xwininfo -id "$id" | awk '/^  Width/ {w=$2} /^  Height/ {h=$2} END {print w, h}'
}
is_frameless() { [[ "$(outer_size "$1")" == "$(size_of "$1")" ]]; }

# Clicks at client point X,Y of a window until it is active, up to three clicks: mutter takes no
# focus from the first click on a window mapped while another program's window had the focus.
# Sets clicks to the number it took.
click_to_activate() {
  local id=$1 x=$2 y=$3
  for ((clicks = 1; clicks <= 3; clicks++)); do
    click_at "$id" "$x" "$y"
    wait_for 2 is_active "$id" && return 0
  done
  fail "$clicks clicks do not activate window $id (active: $(active_window))"
}
