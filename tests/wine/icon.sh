#!/usr/bin/env bash
# The program's icon holds an image for each size Explorer, the taskbar at each scaling and
# Alt+Tab ask for, each with a see-through corner.
#   icon.sh ICON.ico
set -euo pipefail
icon=${1:?usage: $0 ICON.ico}
sizes=$(identify -format '%wx%h ' "$icon")
[[ "$sizes" == "16x16 20x20 24x24 32x32 40x40 48x48 256x256 " ]] || {
  echo "FAIL: the icon holds $sizes"
  exit 1
}
for ((i = 0; i < 7; i++)); do
  corner=$(convert "${icon}[$i]" -format '%[fx:int(255*p{0,0}.a)]' info:)
  ((corner == 0)) || {
    echo "FAIL: image $i has an opaque corner"
    exit 1
  }
done
echo "ok: 16, 20, 24, 32, 40, 48 and 256 pixels, each see-through at its corner"
