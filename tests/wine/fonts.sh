#!/usr/bin/env bash
# Where the two Japanese faces the windows ask for are not installed, the program draws them with
# installed Japanese faces of the same pitch: here the IPA Gothic pair, which the prepared prefix
# maps the two names to. So the mode captions, a hint and the alarm look exactly as they do with
# the faces mapped, in a prefix that maps nothing.
source "$(dirname "$0")/lib.sh"

# Crops, into DIR, what the program draws in the faces: the mode captions, the hint of ▲ hour and
# the alarm's brackets in the yellow phase, where all three show.
draw_texts() {
  local dir=$1 main alarm
  mkdir -p "$dir"
  pointer_off_windows
  start_program "@2024-01-01 09:05:30 x10"
  main=$(wait_main_window)
  settled_crop "$main" 165 26 52 41 "$dir/modes.png"
  rest_pointer_on "$main" 43 10
  crop_hint "$dir/hint.png"
  pointer_leaves_hint
  start_one_minute_countdown "$main"
  alarm=$(wait_window "$one_minute_alarm_title")
  # The corner of the crop is background: the crop is taken again until it shows yellow.
  # shellcheck disable=SC2317  # run by wait_for
  yellow_crop() {
    crop "$alarm" 140 20 392 140 "$dir/brackets.png"
    [[ "$(convert "$dir/brackets.png" -crop 1x1+0+0 -depth 8 txt:- |
      sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p')" == "#FFFF00" ]]
  }
  wait_for 10 yellow_crop || fail "no yellow phase to crop"
  screenshot "$(basename "$dir")-alarm.png"
  stop_alarm "$alarm" "$main"
  stop_program
}

draw_texts "$out/mapped"
pass "drawn with the faces mapped to IPA Gothic"

# The same prefix without the mapping: the server writes the registry as it ends, then the
# replacements go (into a new file: the prepared prefix's is hard-linked).
stop_wine
awk '/^\[Software\\\\Wine\\\\Fonts\\\\Replacements\]/ {skip = 1}
  skip && /^$/ {skip = 0; next}
  !skip' "$WINEPREFIX/user.reg" >"$WINEPREFIX/user.reg.new"
mv "$WINEPREFIX/user.reg.new" "$WINEPREFIX/user.reg"
! grep -qF 'Fonts\\Replacements' "$WINEPREFIX/user.reg" || fail "the replacements are still in the registry"
"$wineserver" -p </dev/null >/dev/null 2>&1
draw_texts "$out/unmapped"

for text in modes hint brackets; do
  same_image "$out/mapped/$text.png" "$out/unmapped/$text.png" ||
    fail "$text drawn otherwise without the faces mapped (see $out/unmapped/$text.png)"
done
pass "without the faces mapped: the same Japanese faces, fixed and proportional"
