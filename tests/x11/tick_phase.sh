#!/usr/bin/env bash
# On the real clock, the display tick comes just after each whole second: a countdown to a set
# minute shows each new second within milliseconds of the wall clock's.
source "$(dirname "$0")/lib.sh"

start_program "+0"
main=$(wait_main_window)
click_at "$main" 105 10 # ▲ minute, twice: the set minute is one to two minutes away
click_at "$main" 105 10
click_at "$main" 144 46 # start
wait_strip "$main"

# Each change of the strip's title (the remaining time), with the milliseconds past the whole
# second at which it was seen.
xprop -spy -id "$main" _NET_WM_NAME >"$out/titles.raw" &
spy=$!
seen=()
while IFS= read -r line; do
  seen+=("$line")
done < <(timeout 4 tail -n +1 -f "$out/titles.raw" | while IFS= read -r title; do
  echo "$((10#$(date +%N) / 1000000)) ${title##* = }"
done)
kill "$spy" 2>/dev/null || true
wait "$spy" 2>/dev/null || true

((${#seen[@]} >= 3)) || fail "only ${#seen[@]} title changes in 4 s: ${seen[*]}"
# A loaded machine may be late now and then; the least late change shows where the tick falls.
least=1000
for entry in "${seen[@]:1}"; do
  ms=${entry%% *}
  ((ms < least)) && least=$ms
done
((least < 60)) || fail "the title changes $least ms or more after the second: ${seen[*]}"
pass "the strip shows each new second $least ms after the wall clock's"
