#!/usr/bin/env bash
# Takes the README's pictures of the Windows program under Wine, the same moments as on Linux
# (tests/x11/moments.sh), each window with its frame as a user sees it, as windows-*.png.
#   screenshots.sh PROGRAM.exe OUTPUT_DIR WININFO.exe PREFIX
pictures=$(realpath -m "${2:?usage: $0 PROGRAM OUTPUT_DIR WININFO PREFIX}")
# The prefix copy and the logs go to a scratch folder, not among the pictures.
set -- "$1" "$(mktemp -d)" "${@:3}"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/moments.sh"
trap 'stop_program; stop_wine; rm -rf "$out"' EXIT
mkdir -p "$pictures"
prefix=windows-
click() { click_at "$@"; }
look() { pixel "$@"; }

take_moments
echo "pictures in $pictures"
