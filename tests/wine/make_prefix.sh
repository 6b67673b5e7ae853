#!/usr/bin/env bash
# Makes a Wine prefix for the Windows program's tests: the two Japanese faces the windows ask for
# are mapped to the IPA Gothic faces in the prefix's registry (the program itself maps nothing).
#   make_prefix.sh PREFIX_DIR
# A fresh prefix takes about 15 s; the tests copy this one instead of making their own.
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"

prefix=$(realpath -m "${1:?usage: $0 PREFIX_DIR}")
rm -rf "$prefix" "$prefix.tmp"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix.tmp
# No display: wineboot makes the prefix without showing anything. No Mono and no Gecko: nothing
# is downloaded or asked for.
DISPLAY='' WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >"$prefix.log" 2>&1 || {
  cat "$prefix.log" >&2
  exit 1
}

# The faces and their stand-ins as the program has them: "face"="stand-in", one line each.
faces=$(dirname "$0")/../../toolkit/faces.h
declare -A face_names=()
while read -r name face; do
  face_names[$name]=$face
done < <(sed -n 's/^inline constexpr const char\* \(k[A-Za-z]*\) = "\([^"]*\)";.*/\1 \2/p' "$faces")
replacements=()
while read -r name stand_in; do
  replacements+=("\"${face_names[$name]}\"=\"$stand_in\"")
done < <(grep -o '{k[A-Za-z]*, "[^"]*"}' "$faces" | sed 's/{\(k[A-Za-z]*\), "\(.*\)"}/\1 \2/')
((${#replacements[@]} == 2)) || {
  echo "make_prefix: no two faces with stand-ins in $faces: ${replacements[*]}" >&2
  exit 1
}

# regedit reads UTF-16 with a byte order mark, which keeps the Japanese value names intact.
# The system colours of the classic face and frame are Windows' own defaults, not Wine's, so the
# pictures show what a Windows user sees and compare with the Linux program's.
reg=$WINEPREFIX/drive_c/fonts.reg
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' "${replacements[@]}" '' \
  '[HKEY_CURRENT_USER\Control Panel\Colors]' \
  '"ButtonFace"="240 240 240"' '"ButtonHilight"="255 255 255"' '"ButtonLight"="227 227 227"' \
  '"ButtonShadow"="160 160 160"' '"ButtonDkShadow"="105 105 105"' '"GrayText"="109 109 109"' \
  '"WindowFrame"="100 100 100"' '' |
  iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
DISPLAY='' "$wine" regedit /S 'C:\fonts.reg' >>"$prefix.log" 2>&1
"$wineserver" -w  # the registry is written when the server ends
rm -f "$reg"
grep -q 'IPAPGothic' "$WINEPREFIX/user.reg" || {
  echo "make_prefix: the font replacements did not reach the registry" >&2
  exit 1
}
mv "$WINEPREFIX" "$prefix"
