#!/usr/bin/env bash
# Takes the README's pictures of the real program: idle in both modes, the countdown strip and
# both phases of the alarm.
#   screenshots.sh PROGRAM OUTPUT_DIR [SCALE]
# With a scale such as 1.5, Qt draws both windows that much larger (QT_SCALE_FACTOR), the clicks
# land on the scaled places and the file names end in "@1.5x".
pictures=$(realpath -m "${2:?usage: $0 PROGRAM OUTPUT_DIR [SCALE]}")
# The program's log goes to a scratch folder, not among the pictures.
set -- "$1" "$(mktemp -d)" "${@:3}"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/moments.sh"
trap 'stop_program; stop_session_bus; rm -rf "$out"' EXIT
mkdir -p "$pictures"

scale=${3:-1}
if [[ "$scale" != 1 ]]; then
  export QT_SCALE_FACTOR=$scale
  suffix="@${scale}x"
fi
# A client coordinate of the unscaled window, on the screen's pixels.
scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
click() { click_at "$1" "$(scaled "$2")" "$(scaled "$3")"; }
look() { pixel "$1" "$(scaled "$2")" "$(scaled "$3")"; }

take_moments
echo "pictures in $pictures"
