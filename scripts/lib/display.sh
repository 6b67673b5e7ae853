# Waiting helpers for the scripts that start an X display, a window manager or a program on it.
# Sourced by scripts/with-display, scripts/run and the display tests.
# shellcheck shell=bash

# Ends the script with status 77 (a skip, to CTest) naming the first of the commands that is not
# installed. With KIRAMETORO_REQUIRE_TOOLS=1 (scripts/test, where every tool is installed) a
# missing one is a failure instead, so that a broken setup cannot pass as skipped tests.
#   skip_without COMMAND...
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    if [[ "${KIRAMETORO_REQUIRE_TOOLS:-0}" == 1 ]]; then
      echo "FAIL: $tool is not installed (scripts/setup test installs it)" >&2
      exit 1
    fi
    echo "skipped: $tool is not installed"
    exit 77
  done
}

# Runs CHECK (a command and its arguments) until it succeeds, up to TRIES times, INTERVAL seconds
# apart. Returns 0 once it succeeds, 1 when the tries run out, and 2 as soon as process PID has
# ended (an empty PID: nothing to watch).
#   poll_until TRIES INTERVAL PID CHECK [ARGS...]
poll_until() {
  local tries=$1 interval=$2 pid=$3 i
  shift 3
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    if [[ -n "$pid" ]] && ! kill -0 "$pid" 2>/dev/null; then return 2; fi
    sleep "$interval"
  done
  return 1
}

# Waits until process PID has ended and returns its exit status. A trapped signal ends `wait`
# early, so it waits again while the process still runs.
wait_for_exit() {
  local pid=$1 status=0
  wait "$pid" || status=$?
  while kill -0 "$pid" 2>/dev/null; do
    status=0
    wait "$pid" || status=$?
  done
  return "$status"
}
