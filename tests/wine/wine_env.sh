# The Wine commands and settings every Wine test uses; sourced.
# shellcheck shell=bash
wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[[ -n "$wineserver" ]] || wineserver=/usr/lib/wine/wineserver
[[ -x "$wine" && -x "$wineserver" ]] || {
  echo "wine64 is not installed (scripts/setup windows)" >&2
  exit 1
}
export WINEDEBUG=-all
export WINEARCH=win64
# Japanese window titles pass through the Unix locale on their way to X.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
