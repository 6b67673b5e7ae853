#!/usr/bin/env bash
# Takes the README's pictures of the Windows program under Wine, the same moments as on Linux
# (tests/x11/moments.sh), each window with its frame as a user sees it, as windows-*.png.
#   screenshots.sh PROGRAM.exe OUTPUT_DIR WININFO.exe PREFIX [DPI]
# With a DPI such as 144, the screen has that density (the prefix's LogPixels), the clicks land
# on the scaled places and the file names end in "@144dpi".
pictures=$(realpath -m "${2:?usage: $0 PROGRAM OUTPUT_DIR WININFO PREFIX [DPI]}")
# The prefix copy and the logs go to a scratch folder, not among the pictures.
set -- "$1" "$(mktemp -d)" "${@:3}"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/moments.sh"
trap 'stop_program; stop_wine; rm -rf "$out"' EXIT
mkdir -p "$pictures"
prefix=windows-
dpi=${5:-96}
if ((dpi != 96)); then
  set_prefix_dpi "$dpi"
  suffix="@${dpi}dpi"
fi
# A client coordinate of the window at 96 DPI, on the screen's pixels.
scaled() { echo $((($1 * dpi + 48) / 96)); }
click() { click_at "$1" "$(scaled "$2")" "$(scaled "$3")"; }
look() { pixel "$1" "$(scaled "$2")" "$(scaled "$3")"; }
# A hint that came up while the pointer passed would cover the picture (Wine draws it as a black
# box until it paints): each picture waits until none shows.
shot() {
  wait_until hint_gone || fail "a hint stays up over $2"
  import -window "$1" -frame "$(picture "$2")"
}

take_moments
echo "pictures in $pictures"
