#!/usr/bin/env bash
# Takes the README's pictures of the Windows program under Wine: idle, the countdown strip and
# both phases of the alarm, each window with its frame as a user sees it.
#   screenshots.sh PROGRAM.exe OUTPUT_DIR WININFO.exe PREFIX
pictures=$(realpath -m "${2:?usage: $0 PROGRAM OUTPUT_DIR WININFO PREFIX}")
# The prefix copy and the logs go to a scratch folder, not among the pictures.
set -- "$1" "$(mktemp -d)" "${@:3}"
source "$(dirname "$0")/lib.sh"
trap 'stop_program; stop_wine; rm -rf "$out"' EXIT
mkdir -p "$pictures"
shot() { import -window "$1" -frame "$pictures/$2.png"; }

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
shot "$main" windows-idle
start_one_minute_countdown "$main"
wait_strip "$main"
wait_settled "$main" >/dev/null
shot "$main" windows-strip
alarm=$(wait_window "$one_minute_alarm_title")
rm -f "$pictures/windows-alarm-red.png" "$pictures/windows-alarm-yellow.png"
for ((i = 0; i < 30; i++)); do
  c=$(pixel "$alarm" 100 10)
  for phase in red:#FF0000 yellow:#FFFF00; do
    name=windows-alarm-${phase%%:*}
    [[ "$c" == "${phase#*:}" && ! -f "$pictures/$name.png" ]] || continue
    shot "$alarm" "$name"
    # The phase may have changed while the picture was taken: take it again later.
    [[ "$(pixel "$alarm" 100 10)" == "$c" ]] || rm -f "$pictures/$name.png"
  done
  [[ -f "$pictures/windows-alarm-red.png" && -f "$pictures/windows-alarm-yellow.png" ]] && break
  sleep 0.2
done
echo "pictures in $pictures"
