#!/usr/bin/env bash
# Takes the README's pictures of the real program: idle in both modes, the countdown strip and
# both phases of the alarm.
source "$(dirname "$0")/lib.sh"

# A window with its frame, as a user sees it.
shot() { import -window "$1" -frame "$out/$2"; }

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_window 'キラメトロ（待機中）')
sleep 0.5
shot "$main" idle-clock-mode.png
click_at "$main" 175 58   # 時間
click_at "$main" 105 10   # ▲ minute: 00:01
sleep 0.3
shot "$main" idle-duration-mode.png
click_at "$main" 144 46   # start
sleep 2
shot "$main" strip.png
alarm=$(wait_window '設定時間（00時間01分）が経過しました！')
for ((i = 0; i < 20; i++)); do
  c=$(pixel "$alarm" 100 10)
  [[ "$c" == "#FF0000" && ! -f "$out/alarm-red.png" ]] && shot "$alarm" alarm-red.png
  [[ "$c" == "#FFFF00" && ! -f "$out/alarm-yellow.png" ]] && shot "$alarm" alarm-yellow.png
  [[ -f "$out/alarm-red.png" && -f "$out/alarm-yellow.png" ]] && break
  sleep 0.2
done
echo "pictures in $out"
