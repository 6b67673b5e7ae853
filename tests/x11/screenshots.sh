#!/usr/bin/env bash
# Takes the README's pictures of the real program: idle in both modes, the countdown strip and
# both phases of the alarm.
#   screenshots.sh PROGRAM OUTPUT_DIR [SCALE]
# With a scale such as 1.5, Qt draws both windows that much larger (QT_SCALE_FACTOR), the clicks
# land on the scaled places and the file names end in "@1.5x".
source "$(dirname "$0")/lib.sh"

scale=${3:-1}
suffix=""
if [[ "$scale" != 1 ]]; then
  export QT_SCALE_FACTOR=$scale
  suffix="@${scale}x"
fi
# A client coordinate of the unscaled window, on the screen's pixels.
scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
click() { click_at "$1" "$(scaled "$2")" "$(scaled "$3")"; }
# A window with its frame, as a user sees it.
shot() { import -window "$1" -frame "$out/$2$suffix.png"; }

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
shot "$main" idle-clock-mode
click "$main" 175 58 # 時間
click "$main" 105 10 # ▲ minute: 00:01
wait_until panel_is "$main" "$lime" || fail "no duration mode"
shot "$main" idle-duration-mode
click "$main" 144 46 # start
wait_until is_frameless "$main" || fail "no strip"
wait_settled "$main" >/dev/null
shot "$main" strip
alarm=$(wait_window "$one_minute_alarm_title")
red=$out/alarm-red$suffix.png
yellow=$out/alarm-yellow$suffix.png
rm -f "$red" "$yellow"
for ((i = 0; i < 20; i++)); do
  c=$(pixel "$alarm" "$(scaled 100)" "$(scaled 10)")
  [[ "$c" == "#FF0000" && ! -f "$red" ]] && shot "$alarm" alarm-red
  [[ "$c" == "#FFFF00" && ! -f "$yellow" ]] && shot "$alarm" alarm-yellow
  [[ -f "$red" && -f "$yellow" ]] && break
  sleep 0.2
done
echo "pictures in $out"
