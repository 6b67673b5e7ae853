#!/usr/bin/env bash
# Without a display to reach, the program says so in one line and exits with status 1 (not
# Qt's abort with a core file), and so it does in a Wayland session without XWayland, where a
# native Wayland window could not stay above the others; a platform the user chose still holds
# (offscreen runs).
#   no_display.sh PROGRAM [OUTPUT_DIR]
set -euo pipefail

program=${1:?usage: $0 PROGRAM [OUTPUT_DIR]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/kirametoro-runtime.XXXXXX")
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# ctest run before the build has no program to start.
[[ -x "$program" ]] || fail "no program at $program: build it first (cmake --build)"

# A display number with no server behind it.
free_display=""
for ((n = 4000; n < 4100; n++)); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    free_display=:$n
    break
  fi
done
[[ -n "$free_display" ]] || fail "no free display number"

# Runs the program in an environment without a display and checks that it ends at once with one
# line that says why, holding each of the given words.
#   check_refused NAME WORDS ENV_COMMAND...
check_refused() {
  local name=$1 words=$2 word
  shift 2
  local status=0
  # No core file whatever happens: a core would be the fault itself, not worth keeping.
  (ulimit -c 0 && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
    "$@" "$program" >"$out/$name.out" 2>"$out/$name.err") || status=$?
  ((status == 1)) || fail "$name: exit status $status, not 1: $(cat "$out/$name.err")"
  [[ ! -s "$out/$name.out" ]] || fail "$name: wrote to standard output"
  local lines
  lines=$(wc -l <"$out/$name.err")
  ((lines == 1)) || fail "$name: $lines lines on standard error: $(cat "$out/$name.err")"
  for word in $words; do
    grep -q -- "$word" "$out/$name.err" || fail "$name: does not say '$word': $(cat "$out/$name.err")"
  done
  ! grep -q 'scripts/' "$out/$name.err" || fail "$name: names a script of the source tree"
  echo "ok: $name: $(cat "$out/$name.err")"
}

# What is missing, that X11 is what it needs, and that DISPLAY names it.
no_display_words="no.display X11 DISPLAY"
check_refused "no DISPLAY" "$no_display_words" env
check_refused "no server at $free_display" "$no_display_words" env DISPLAY="$free_display"
check_refused "xcb chosen, no DISPLAY" "$no_display_words" env QT_QPA_PLATFORM=xcb
# A Wayland session with no X display: refused with the reason, not left to Qt's Wayland plugin,
# whose windows could not stay on top.
check_refused "Wayland without XWayland" "X11 XWayland above" \
  env WAYLAND_DISPLAY=wayland-kirametoro-none XDG_SESSION_TYPE=wayland

# Qt's own platform choice is left alone: offscreen needs no display and keeps running.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
  "$program" >"$out/offscreen.log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "offscreen: the program ended: $(cat "$out/offscreen.log")"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
echo "ok: offscreen still runs"
